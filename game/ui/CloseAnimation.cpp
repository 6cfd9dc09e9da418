/*
 * Starts the closing state only on an animator that is active and enabled, since an idle one would
 * never reach the recycling event.
 */
#include "game/ui/CloseAnimation.h"

#include "game/core/MonoRoot.h"
#include "runtime/anim/Animator.h"
#include "runtime/core/GameObject.h"

void CloseAnimation::Play(MonoRoot* panel) {
    if (!panel) return;
    auto* animator = panel->GetComponent<rt::Animator>();
    if (animator && animator->isActiveAndEnabled() && animator->HasState(0, "Close")) {
        animator->Play("Close", 0, 0);
    } else {
        panel->Recycle();
    }
}
