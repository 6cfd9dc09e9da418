#include "game/core/AnimationExt.h"

#include "runtime/anim/Animator.h"
#include "runtime/core/GameObject.h"

void AnimationExt::PlayAnimation(const rt::Component* component, std::string_view name, int layer,
                                 float normalized) {
    if (auto* animator = component->GetComponent<rt::Animator>()) animator->Play(name, layer, normalized);
}
