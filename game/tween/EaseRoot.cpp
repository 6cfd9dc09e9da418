#include "game/tween/EaseRoot.h"

#include <cmath>

#include "runtime/core/Engine.h"
#include "runtime/core/SafeCall.h"
#include "runtime/core/Time.h"

void EaseRoot::PlayForward(Callback callback) {
    timer = 0;
    playForward = true;
    playBackward = false;
    if (callback) onFinish.AddListener(std::move(*callback));
    OnTransitionForward(0);
}

void EaseRoot::PlayBackward(Callback callback) {
    timer = 0;
    playForward = false;
    playBackward = true;
    if (callback) onFinish.AddListener(std::move(*callback));
    OnTransitionBackward(0);
}

void EaseRoot::Recycle() { rt::Destroy(this); }

void EaseRoot::OnTransitionForward(float t) { onTransitionForward.Invoke(t); }

void EaseRoot::OnTransitionBackward(float t) { onTransitionBackward.Invoke(t); }

void EaseRoot::Update() {
    if (pause || !(playForward || playBackward)) return;
    timer += unscale ? rt::Time::unscaledDeltaTime() : rt::Time::deltaTime();
    const float fraction = timer / duration;
    // No time over no duration is no progress at all: nothing to write and no end yet.
    if (std::isnan(fraction)) return;
    const float eased = func ? func(fraction) : fraction;
    if (playForward) {
        OnTransitionForward(eased);
    } else {
        OnTransitionBackward(eased);
    }
    // Recycled meanwhile: its target went away, or a listener ended it.
    if (destroyed()) return;
    if (fraction >= 1) Finish();
}

void EaseRoot::Finish() {
    if (playForward) {
        playForward = false;
    } else {
        playBackward = false;
    }
    // A throwing listener still lets the pass end and the player go.
    rt::GuardCallback(this, "onFinish", [this] { onFinish.Invoke(); });
    onFinish.RemoveAllListeners();
    if (autoDestroy) Recycle();
}
