#pragma once
// Where a transform puts a body, in the physics server's units: no Box2D type, so components can use it.
#include <cmath>
#include <numbers>

#include "runtime/core/Transform.h"
#include "runtime/core/Vector2.h"

namespace rt {

inline constexpr float kRadiansPerDegree = std::numbers::pi_v<float> / 180.0f;
inline constexpr float kDegreesPerRadian = 180.0f / std::numbers::pi_v<float>;

// A world position and a rotation about z, in radians.
struct PhysicsPose {
    Vector2 position;
    float angle = 0;

    bool finite() const {
        return std::isfinite(position.x) && std::isfinite(position.y) && std::isfinite(angle);
    }
    bool operator==(const PhysicsPose& other) const {
        return position.x == other.position.x && position.y == other.position.y && angle == other.angle;
    }
};

// The angle about z, in radians; a rotation about z alone needs no full Euler decomposition.
inline float AngleAboutZ(const Quaternion& rotation) {
    if (rotation.x == 0 && rotation.y == 0) return 2 * std::atan2(rotation.z, rotation.w);
    return rotation.eulerAngles().z * kRadiansPerDegree;
}

// A transform's world angle about z, in radians, in the range AngleAboutZ gives (-2 pi, 2 pi]: taken as
// written when it was written about z alone.
inline float WorldAngleAboutZ(const Transform& transform) {
    float degrees = 0;
    if (!transform.WorldAngleAboutZ(degrees)) return AngleAboutZ(transform.rotation());
    if (!(degrees > -360 && degrees <= 360)) degrees = 2 * std::remainder(degrees * 0.5f, 360.0f);
    return degrees * kRadiansPerDegree;
}

inline PhysicsPose WorldPose(const Transform& transform) {
    // A root's world position is its local one: no matrix to build.
    Vector3 position = transform.parent() ? transform.position() : transform.localPosition();
    return {{position.x, position.y}, WorldAngleAboutZ(transform)};
}

}  // namespace rt
