/*
 * Writes each tweened number to a canvas group's alpha, and ends the tween when the group is
 * missing or destroyed.
 */
#include "game/tween/EaseCanvas.h"

#include "game/tween/EaseUtil.h"
#include "runtime/core/GameObject.h"

EaseCanvas* EaseCanvas::Create() { return EaseUtil::Add<EaseCanvas>(); }

EaseCanvas* EaseCanvas::Create(const rt::Component* component) {
    EaseCanvas* ease = Create();
    ease->canvasGroup = component->GetComponent<rt::CanvasGroup>();
    return ease;
}

void EaseCanvas::SetFloat(float f) {
    if (rt::CanvasGroup* group = LiveTarget(canvasGroup)) group->setAlpha(f);
}
