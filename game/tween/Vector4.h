#pragma once
#include "runtime/core/Vector3.h"

// Four components, as the vector tweens carry them; a placement uses x, y and z and drops w.
struct Vector4 {
    float x = 0, y = 0, z = 0, w = 0;

    constexpr Vector4() = default;
    constexpr Vector4(float xValue, float yValue, float zValue, float wValue = 0)
        : x(xValue), y(yValue), z(zValue), w(wValue) {}
    constexpr Vector4(rt::Vector3 v)
        : x(v.x), y(v.y), z(v.z) {}  // NOLINT: a position reads as its tween value
    constexpr explicit operator rt::Vector3() const { return {x, y, z}; }

    constexpr Vector4 operator+(Vector4 o) const { return {x + o.x, y + o.y, z + o.z, w + o.w}; }
    constexpr bool operator==(const Vector4&) const = default;
    // Not clamped: curves that overshoot carry the value past b.
    static constexpr Vector4 LerpUnclamped(Vector4 a, Vector4 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
    }
};
