#pragma once
#include "runtime/core/GameObject.h"
#include "runtime/core/Ref.h"
#include "runtime/core/Vector2.h"

// Directions around a circle.
class CircleUtil {
public:
    // The unit vector `degree` degrees counter-clockwise from straight up: 0 up, 90 left, 180 down.
    static rt::Vector2 GetDirection(float degree);

private:
    // A hidden root object whose rotation turns the up direction; made again once destroyed.
    static rt::GameObject* Flag();

    static inline rt::Ref<rt::GameObject> _flag;
};
