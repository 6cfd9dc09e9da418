/*
 * Builds, combines, applies and inverts affine transforms stored as three rows of four. Vectors
 * are columns, so in a product the right-hand matrix acts first, and TRS scales, then rotates,
 * then moves. The fourth row is never stored; the arithmetic works its 0 0 0 1 in by hand.
 */
#include "runtime/core/Matrix4x4.h"

#include <cmath>

namespace rt {

Matrix4x4 Matrix4x4::TRS(Vector3 position, Quaternion q, Vector3 scale) {
    if (q.x == 0 && q.y == 0) {
        // About z alone: the terms below without the ones that are zero.
        const float zz = q.z * q.z, wz = q.w * q.z;
        Matrix4x4 r;
        // Expects a unit quaternion, as does the general case. For 90 degrees about z, zz and wz
        // are both 0.5, so with scale (2, 3, 1) the first column is (0, 2, 0) and the second (-3,
        // 0, 0).
        r.m[0][0] = (1 - 2 * zz) * scale.x;
        r.m[1][0] = 2 * wz * scale.x;
        r.m[0][1] = -2 * wz * scale.y;
        r.m[1][1] = (1 - 2 * zz) * scale.y;
        r.m[2][2] = scale.z;
        r.m[0][3] = position.x;
        r.m[1][3] = position.y;
        r.m[2][3] = position.z;
        return r;
    }
    // The rotation matrix of the quaternion, its columns scaled.
    const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    Matrix4x4 r;
    r.m[0][0] = (1 - 2 * (yy + zz)) * scale.x;
    r.m[1][0] = 2 * (xy + wz) * scale.x;
    r.m[2][0] = 2 * (xz - wy) * scale.x;
    r.m[0][1] = 2 * (xy - wz) * scale.y;
    r.m[1][1] = (1 - 2 * (xx + zz)) * scale.y;
    r.m[2][1] = 2 * (yz + wx) * scale.y;
    r.m[0][2] = 2 * (xz + wy) * scale.z;
    r.m[1][2] = 2 * (yz - wx) * scale.z;
    r.m[2][2] = (1 - 2 * (xx + yy)) * scale.z;
    r.m[0][3] = position.x;
    r.m[1][3] = position.y;
    r.m[2][3] = position.z;
    return r;
}

Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
    Matrix4x4 r;
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 4; ++col) {
            float sum = m[row][0] * o.m[0][col] + m[row][1] * o.m[1][col] + m[row][2] * o.m[2][col];
            // The unstored bottom row of o has its 1 in column 3, so this matrix's translation is
            // added there and nowhere else.
            r.m[row][col] = col == 3 ? sum + m[row][3] : sum;
        }
    }
    return r;
}

Matrix4x4 Matrix4x4::Translated(Vector3 offset) const {
    Matrix4x4 r = *this;
    r.m[0][3] += offset.x;
    r.m[1][3] += offset.y;
    r.m[2][3] += offset.z;
    return r;
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
    return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + m[0][3],
            m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + m[1][3],
            m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + m[2][3]};
}

Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
    return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
            m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
}

Matrix4x4 Matrix4x4::Inverse() const {
    const float a = m[0][0], b = m[0][1], c = m[0][2];
    const float d = m[1][0], e = m[1][1], f = m[1][2];
    const float g = m[2][0], h = m[2][1], i = m[2][2];
    float det = a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
    Matrix4x4 r;
    // A zero scale has no inverse; answer with zeros instead of infinities.
    if (std::fabs(det) < 1e-12f) {
        // A new matrix starts as the identity, so the zeros must be written out; the result sends
        // every point to the origin.
        for (auto& row : r.m)
            for (float& v : row) v = 0;
        return r;
    }
    float inv = 1.0f / det;
    // The transposed cofactors of the linear part, divided by the determinant.
    r.m[0][0] = (e * i - f * h) * inv;
    r.m[0][1] = (c * h - b * i) * inv;
    r.m[0][2] = (b * f - c * e) * inv;
    r.m[1][0] = (f * g - d * i) * inv;
    r.m[1][1] = (a * i - c * g) * inv;
    r.m[1][2] = (c * d - a * f) * inv;
    r.m[2][0] = (d * h - e * g) * inv;
    r.m[2][1] = (b * g - a * h) * inv;
    r.m[2][2] = (a * e - b * d) * inv;
    // Undoing p * L + t needs the translation taken back through the inverted linear part. With
    // scale 2 and translation 6, the inverse has scale 0.5 and translation -3: 2 goes to 10, and
    // 10 * 0.5 - 3 is 2 again.
    Vector3 t = r.MultiplyVector(translation());
    r.m[0][3] = -t.x;
    r.m[1][3] = -t.y;
    r.m[2][3] = -t.z;
    return r;
}

}  // namespace rt
