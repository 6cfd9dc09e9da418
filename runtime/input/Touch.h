#pragma once
#include "runtime/core/Vector2.h"

namespace rt {

enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

enum class TouchType { Direct = 0, Indirect = 1, Stylus = 2 };

// One finger in one frame. Positions are output pixels from the lower-left corner. What the device does
// not measure stays zero.
struct Touch {
    // Stable while the finger is down; the smallest number not held by another finger.
    int fingerId = 0;
    Vector2 position;
    // Where the finger first touched down.
    Vector2 rawPosition;
    // Movement since the last frame.
    Vector2 deltaPosition;
    // Seconds between the finger's last two events.
    float deltaTime = 0;
    int tapCount = 0;
    TouchPhase phase = TouchPhase::Began;
    TouchType type = TouchType::Direct;
    float pressure = 0;
    float maximumPossiblePressure = 0;
    float radius = 0;
    float radiusVariance = 0;
    float altitudeAngle = 0;
    float azimuthAngle = 0;
};

}  // namespace rt
