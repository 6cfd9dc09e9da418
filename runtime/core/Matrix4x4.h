#pragma once
#include "runtime/core/Quaternion.h"
#include "runtime/core/Vector3.h"

namespace rt {

// An affine transform: a 3x3 linear part and a translation (the bottom row is always 0 0 0 1).
struct Matrix4x4 {
    float m[3][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}};

    static Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);
    Matrix4x4 operator*(const Matrix4x4& o) const;
    Vector3 MultiplyPoint(Vector3 p) const;
    Vector3 MultiplyVector(Vector3 v) const;
    Matrix4x4 Inverse() const;
    Vector3 translation() const { return {m[0][3], m[1][3], m[2][3]}; }
    // This matrix moved by offset: the same as a pure translation times it, without the multiplication.
    Matrix4x4 Translated(Vector3 offset) const;
    bool operator==(const Matrix4x4&) const = default;
};

}  // namespace rt
