#include "runtime/core/Quaternion.h"

#include <cmath>
#include <numbers>

namespace rt {
namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;

}  // namespace

float Quaternion::Wrap360(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0) wrapped += 360.0f;
    // Keep values like 359.99997 from a round trip of 0 at 0.
    return wrapped >= 359.9995f ? 0.0f : wrapped;
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    Vector3 n = axis.normalized();
    float half = degrees * kDegToRad * 0.5f;
    float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::Euler(Vector3 degrees) {
    if (degrees.x == 0 && degrees.y == 0) {
        // AngleAxis about the unit z axis, without normalizing it.
        float half = degrees.z * kDegToRad * 0.5f;
        return {0, 0, std::sin(half), std::cos(half)};
    }
    return AngleAxis(degrees.y, Vector3::up()) * AngleAxis(degrees.x, Vector3::right()) *
           AngleAxis(degrees.z, Vector3::forward());
}

Vector3 Quaternion::eulerAngles() const {
    // A rotation about z alone: the general formula below with x = y = 0, one atan2 instead of three calls.
    if (x == 0 && y == 0)
        return {0, 0, Wrap360(std::atan2(2.0f * (w * z), 1.0f - 2.0f * (z * z)) * kRadToDeg)};
    // Inverse of Euler's y * x * z order.
    float sinX = 2.0f * (w * x - y * z);
    float ex, ey, ez;
    if (std::fabs(sinX) >= 0.99999f) {
        ex = std::copysign(std::numbers::pi_v<float> / 2, sinX);
        ey = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z));
        ez = 0;
    } else {
        ex = std::asin(sinX);
        ey = std::atan2(2.0f * (w * y + x * z), 1.0f - 2.0f * (x * x + y * y));
        ez = std::atan2(2.0f * (w * z + x * y), 1.0f - 2.0f * (x * x + z * z));
    }
    return {Wrap360(ex * kRadToDeg), Wrap360(ey * kRadToDeg), Wrap360(ez * kRadToDeg)};
}

Quaternion Quaternion::operator*(const Quaternion& o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

Vector3 Quaternion::operator*(Vector3 v) const {
    Vector3 q{x, y, z};
    Vector3 t = Vector3::Cross(q, v) * 2.0f;
    return v + t * w + Vector3::Cross(q, t);
}

Quaternion Quaternion::normalized() const {
    float m = std::sqrt(x * x + y * y + z * z + w * w);
    if (m < 1e-8f) return identity();
    if (m == 1) return *this;  // dividing by one changes nothing
    return {x / m, y / m, z / m, w / m};
}

}  // namespace rt
