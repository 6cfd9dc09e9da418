#include "game/tween/EaseLoop.h"

std::shared_ptr<EaseLoop> EaseLoop::Create(int loopCount, Type loopType, EaseRoot* target) {
    return std::make_shared<EaseLoop>(Passkey{}, loopCount, loopType, target);
}

void EaseLoop::Play(EaseRoot::Callback callback) {
    if (callback) onFinish.AddListener(std::move(*callback));
    if (!ease) return;
    ease->autoDestroy = false;
    // Listening first: a tween without a target ends inside its first write.
    Listen();
    ease->PlayForward();
}

void EaseLoop::Listen() {
    // Held by the tween's event: the loop lives as long as the tween may still finish a pass.
    if (ease) ease->onFinish.AddListener(ease.get(), [self = shared_from_this()] { self->OnEaseFinish(); });
}

void EaseLoop::OnEaseFinish() {
    if (loop == 0 || !ease || ease->lostTarget()) {
        if (ease) ease->Recycle();
        onFinish.Invoke();
        onFinish.RemoveAllListeners();
        return;
    }
    --loop;
    Listen();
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
}
