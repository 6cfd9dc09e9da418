#pragma once
#include "game/tween/EaseFloat.h"
#include "runtime/core/Ref.h"
#include "runtime/ui/CanvasGroup.h"

// Fades an interface subtree through its canvas group's alpha.
class EaseCanvas : public EaseFloat {
public:
    rt::Ref<rt::CanvasGroup> canvasGroup;

    static EaseCanvas* Create();
    // Bound to the canvas group on the component's object.
    static EaseCanvas* Create(const rt::Component* component);

    void SetFloat(float f) override;
};
