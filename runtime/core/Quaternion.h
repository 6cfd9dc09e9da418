#pragma once
#include "runtime/core/Vector3.h"

namespace rt {

struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;

    constexpr Quaternion() = default;
    constexpr Quaternion(float xValue, float yValue, float zValue, float wValue)
        : x(xValue), y(yValue), z(zValue), w(wValue) {}

    static constexpr Quaternion identity() { return {}; }
    // Degrees, applied z, then x, then y (the usual game-engine order).
    static Quaternion Euler(Vector3 degrees);
    static Quaternion Euler(float xDegrees, float yDegrees, float zDegrees) {
        return Euler(Vector3{xDegrees, yDegrees, zDegrees});
    }
    static Quaternion AngleAxis(float degrees, Vector3 axis);
    // Euler angles in degrees, each in [0, 360).
    Vector3 eulerAngles() const;
    // An angle in degrees brought into [0, 360), as eulerAngles gives them.
    static float Wrap360(float degrees);

    Quaternion operator*(const Quaternion& o) const;
    Vector3 operator*(Vector3 v) const;
    Quaternion Inverse() const { return {-x, -y, -z, w}; }
    Quaternion normalized() const;
    bool operator==(const Quaternion&) const = default;
};

}  // namespace rt
