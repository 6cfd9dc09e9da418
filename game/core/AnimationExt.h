#pragma once
#include <string_view>

#include "runtime/core/Component.h"

class AnimationExt {
public:
    // Starts the state on the animator of the component's object, from `normalized` (0 its beginning,
    // 1 its end). Nothing happens when the object has no animator.
    static void PlayAnimation(const rt::Component* component, std::string_view name, int layer = 0,
                              float normalized = 0);
};
