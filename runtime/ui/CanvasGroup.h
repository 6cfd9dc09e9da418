#pragma once
#include "runtime/anim/AnimatedColor.h"
#include "runtime/core/Component.h"

namespace rt {

// Settings for a whole interface subtree: its alpha multiplies down the tree, and its controls are
// interactable and catch ray casts only when every group above allows it (up to a group that ignores
// its parents). A group at alpha 0 is invisible but still catches ray casts.
class CanvasGroup : public Component, public AnimatedAlpha {
public:
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    float alpha() const { return _alpha; }
    // Clamped to 0..1.
    void setAlpha(float value);

    float animatedAlpha() const override { return _alpha; }
    void setAnimatedAlpha(float value) override { setAlpha(value); }

private:
    float _alpha = 1;
};

}  // namespace rt
