#pragma once
#include <vector>

#include "runtime/core/RefList.h"
#include "runtime/core/Subsystem.h"

namespace rt {

class Animator;

// Advances the enabled animators once a frame, after LateUpdate, in the order they were enabled.
class AnimationServer : public Subsystem {
public:
    void Add(Animator* animator);
    void Remove(Animator* animator);
    void AfterLateUpdate() override;

private:
    RefList<Animator> _animators;
};

}  // namespace rt
