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
    // Raised once when a pass ends, after its last value, and when the tween ends for want of a target.
    // The listeners of a pass are taken out as it is raised, so a listener may listen for the next pass.
    SimpleEvent onFinish;

    // Restart from timer 0 and apply the pass's first value at once. The callback, if any, joins onFinish.
    void PlayForward(Callback callback = std::nullopt);
    void PlayBackward(Callback callback = std::nullopt);
    void Pause() { pause = true; }
    void Unpause() { pause = false; }
    bool IsPlaying() const { return !pause && (playForward || playBackward); }
    // True once the tween ended because its target was missing or destroyed.
    bool lostTarget() const { return _lostTarget; }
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
        if (!live) EndWithoutTarget();
        return live;
    }
    // Ends the tween for good without writing; the callback and onFinish still hear of the end, so an
    // owner waiting on it (a fade that recycles a panel) goes on.
    void EndWithoutTarget(Callback callback = std::nullopt);

private:
    void Finish();
    void RaiseFinish();

    bool _lostTarget = false;
};
