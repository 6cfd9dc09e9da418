#include "game/tween/EaseRoot.h"

#include <cmath>
#include <utility>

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

void EaseRoot::EndWithoutTarget(Callback callback) {
    if (callback) onFinish.AddListener(std::move(*callback));
    if (_lostTarget) return;
    _lostTarget = true;
    playForward = false;
    playBackward = false;
    RaiseFinish();
    Recycle();
}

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
    if (_lostTarget) return;
    // A progress listener that recycles the tween on its last step still lets the pass end.
    if (fraction >= 1) Finish();
}

void EaseRoot::Finish() {
    if (playForward) {
        playForward = false;
    } else {
        playBackward = false;
    }
    RaiseFinish();
    if (autoDestroy) Recycle();
}

void EaseRoot::RaiseFinish() {
    SimpleEvent finishing = std::exchange(onFinish, SimpleEvent{});
    // A throwing listener still lets the pass end and the player go.
    rt::GuardCallback(this, "onFinish", [&finishing] { finishing.Invoke(); });
}
