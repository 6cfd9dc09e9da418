#include "runtime/anim/AnimationServer.h"

#include <algorithm>

#include "runtime/anim/Animator.h"
#include "runtime/core/Time.h"

namespace rt {

void AnimationServer::Add(Animator* animator) {
    if (std::find(_animators.begin(), _animators.end(), animator) == _animators.end()) _animators.emplace_back(animator);
}

void AnimationServer::Remove(Animator* animator) {
    _animators.erase(std::remove(_animators.begin(), _animators.end(), animator), _animators.end());
}

void AnimationServer::AfterLateUpdate() {
    _animators.erase(std::remove(_animators.begin(), _animators.end(), nullptr), _animators.end());
    // A snapshot: events may enable, disable or destroy animators.
    std::vector<Ref<Animator>> snapshot = _animators;
    for (const auto& animator : snapshot) {
        if (animator && animator->isActiveAndEnabled()) animator->Advance(Time::deltaTime(), Time::unscaledDeltaTime());
    }
}

}  // namespace rt
