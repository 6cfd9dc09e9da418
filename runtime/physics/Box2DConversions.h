#pragma once
// The boundary between the runtime's units and Box2D's: our vectors and degrees outside, Box2D's vectors
// and radians inside. Only the physics module's sources include this (game code never sees Box2D).
#include <box2d/box2d.h>

#include <cmath>
#include <numbers>

#include "runtime/core/Transform.h"
#include "runtime/core/Vector2.h"

namespace rt::physics {

inline constexpr float kRadiansPerDegree = std::numbers::pi_v<float> / 180.0f;
inline constexpr float kDegreesPerRadian = 180.0f / std::numbers::pi_v<float>;

inline b2Vec2 ToB2(Vector2 v) { return {v.x, v.y}; }
inline Vector2 FromB2(b2Vec2 v) { return {v.x, v.y}; }
inline bool IsFinite(b2Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// Where a transform puts a body: its world position and its rotation about z, in radians.
struct Pose {
    b2Vec2 position{0, 0};
    float angle = 0;

    bool finite() const { return IsFinite(position) && std::isfinite(angle); }
    bool operator==(const Pose& other) const {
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

inline Pose WorldPose(const Transform& transform) {
    // A root's world position is its local one: no matrix to build.
    Vector3 position = transform.parent() ? transform.position() : transform.localPosition();
    return {{position.x, position.y}, WorldAngleAboutZ(transform)};
}

}  // namespace rt::physics
