#pragma once
#include "runtime/core/Color.h"
#include "runtime/core/Matrix4x4.h"
#include "runtime/core/Quaternion.h"
#include "runtime/core/Vector3.h"

namespace rt {

// Half the play field's height in world units: 80/9 (1920 reference pixels at 108 to the unit) to the
// thousandth every picture has been drawn at. What a camera sees unless its scene says otherwise.
inline constexpr float kFieldHalfHeight = 8.889f;

// What an orthographic camera sees in one frame: its pose, half-height and the output size. Screen
// points are output pixels from the lower-left corner, with z the distance in front of the camera.
struct CameraView {
    Vector3 position{0, 0, -10};
    Quaternion rotation;
    float orthographicSize = kFieldHalfHeight;
    int width = 540;
    int height = 960;
    Color background = Color::black();
    unsigned cullingMask = ~0u;

    float pixelsPerUnit() const;
    // World to (pixel x, pixel y, distance in front).
    Matrix4x4 ScreenFromWorld() const;
    Vector3 WorldToScreenPoint(Vector3 world) const { return ScreenFromWorld().MultiplyPoint(world); }
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    bool operator==(const CameraView&) const = default;
};

}  // namespace rt
