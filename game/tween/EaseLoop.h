#pragma once
#include <memory>

#include "game/core/SimpleEvent.h"
#include "game/tween/EaseRoot.h"
#include "runtime/core/Ref.h"

// Plays a tween loop + 1 times (forever when loop is negative), again forward each time (Redo) or
// alternating forward and backward (PingPong), then removes the tween and raises onFinish.
//
// Made shared: the tween and the loop's pending calls keep it alive while it runs, so a caller may let
// go of it after Play. It goes away after its own onFinish, or with the tween if that is destroyed.
class EaseLoop : public std::enable_shared_from_this<EaseLoop> {
    struct Passkey {};

public:
    enum class Type { Redo = 0, PingPong = 1 };

    static std::shared_ptr<EaseLoop> Create(int loopCount, Type loopType, EaseRoot* target);
    // Through Create only.
    EaseLoop(Passkey, int loopCount, Type loopType, EaseRoot* target)
        : loop(loopCount), type(loopType), ease(target) {}

    int loop;
    Type type;
    rt::Ref<EaseRoot> ease;
    SimpleEvent onFinish;

    // The tween must be set up (duration, values, curve) before; it no longer removes itself.
    void Play(EaseRoot::Callback callback = std::nullopt);

private:
    void OnEaseFinish();
    // A pass's finish listeners are taken out as it is raised: each pass is listened to anew.
    void Listen();

    bool playForward = false;
    bool playBackward = true;
};
