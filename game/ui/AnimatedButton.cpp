/*
 * Hooks the button on the same object once, in Awake, and answers each click by playing "Pressed"
 * on layer 0 from time 0.
 */
#include "game/ui/AnimatedButton.h"

#include "game/core/AnimationExt.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Log.h"
#include "runtime/resources/ComponentClass.h"
#include "runtime/ui/Button.h"

namespace {
const rt::ComponentClass<AnimatedButton> kAnimatedButton("AnimatedButton");
}  // namespace

void AnimatedButton::PlayPressed() { AnimationExt::PlayAnimation(this, "Pressed", 0, 0); }

void AnimatedButton::Awake() {
    auto* button = GetComponent<rt::Button>();
    if (!button) {
        rt::Log::Error("AnimatedButton on '" + gameObject()->path() + "' has no Button to follow");
        // With no button nothing is subscribed, but PlayPressed can still be called directly.
        return;
    }
    button->onClick.AddListener(this, &AnimatedButton::PlayPressed);
}
