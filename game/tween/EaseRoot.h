#pragma once
#include <optional>

#include "game/core/FloatEvent.h"
#include "game/core/SimpleEvent.h"
#include "game/tween/Ease.h"
#include "runtime/core/Component.h"

// One tween's timing: a pass forward (begin to end) or backward (end to begin) over `duration` seconds
// of scaled time (or unscaled with `unscale`), its progress eased through `func` every frame. Lives on
// the EaseUtil carrier and, with autoDestroy, removes itself when a pass ends.
class EaseRoot : public rt::Component {
public:
    using Callback = std::optional<SimpleEvent::Listener>;

    bool playForward = false;
    bool playBackward = false;
    bool pause = false;
    bool autoDestroy = true;
    bool unscale = false;
    float timer = 0;
    float duration = 0;
    // Without a curve the progress is linear.
    Ease::Func func = nullptr;
    FloatEvent onTransitionForward;
    FloatEvent onTransitionBackward;
    // Raised once when a pass ends, after its last value; its listeners are dropped right after.
    SimpleEvent onFinish;

    // Restart from timer 0 and apply the pass's first value at once. The callback, if any, joins onFinish.
    void PlayForward(Callback callback = std::nullopt);
    void PlayBackward(Callback callback = std::nullopt);
    void Pause() { pause = true; }
    void Unpause() { pause = false; }
    bool IsPlaying() const { return !pause && (playForward || playBackward); }
    // Removes the player at the end of the frame; the carrier stays.
    void Recycle();

    // t is the eased progress; these raise the matching event.
    virtual void OnTransitionForward(float t);
    virtual void OnTransitionBackward(float t);

    void Update() override;

protected:
    // A target that is missing or destroyed ends the tween instead of being written: null then.
    template <class Pointer>
    auto LiveTarget(const Pointer& target) {
        auto* live = target.get();
        if (!live) Recycle();
        return live;
    }

private:
    void Finish();
};
