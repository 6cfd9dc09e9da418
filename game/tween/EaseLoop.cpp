#include "game/tween/EaseLoop.h"

#include "game/core/DelayCall.h"

std::shared_ptr<EaseLoop> EaseLoop::Create(int loopCount, Type loopType, EaseRoot* target) {
    return std::make_shared<EaseLoop>(Passkey{}, loopCount, loopType, target);
}

void EaseLoop::Play(EaseRoot::Callback callback) {
    if (callback) onFinish.AddListener(std::move(*callback));
    if (!ease) return;
    ease->autoDestroy = false;
    ease->PlayForward();
    Listen();
}

void EaseLoop::Listen() {
    // Held by the tween's event: the loop lives as long as the tween may still finish a pass.
    if (ease) ease->onFinish.AddListener(ease.get(), [self = shared_from_this()] { self->OnEaseFinish(); });
}

void EaseLoop::OnEaseFinish() {
    if (loop == 0) {
        ease->Recycle();
        onFinish.Invoke();
        onFinish.RemoveAllListeners();
        return;
    }
    --loop;
    if (type == Type::Redo) {
        ease->PlayForward();
    } else if (playForward) {
        playForward = false;
        playBackward = true;
        ease->PlayForward();
    } else if (playBackward) {
        playBackward = false;
        playForward = true;
        ease->PlayBackward();
    }
    ListenAgainNextFrame();
}

void EaseLoop::ListenAgainNextFrame() {
    // Dropped with the tween if it is destroyed meanwhile.
    DelayCall::Call(DelayCall::DelayCallDelegate(ease.get(), [self = shared_from_this()] { self->Listen(); }),
                    1);
}
