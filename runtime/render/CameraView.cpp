/*
 * Converts points between world units and output pixels for an orthographic view, with one scale
 * shared by both directions.
 */
#include "runtime/render/CameraView.h"

#include <algorithm>

namespace rt {
namespace {
// A zero or negative size would put every point at infinity.
constexpr float kSmallestSize = 1e-4f;
}  // namespace

float CameraView::pixelsPerUnit() const {
    // The size is half the visible height: 960 pixels at 8.889 give 960 / 17.778, about 54 pixels
    // per unit.
    return static_cast<float>(height) / (2 * std::max(orthographicSize, kSmallestSize));
}

Matrix4x4 CameraView::ScreenFromWorld() const {
    float k = pixelsPerUnit();
    Matrix4x4 pixels;
    pixels.m[0][0] = k;
    pixels.m[1][1] = k;
    pixels.m[0][3] = width * 0.5f;
    pixels.m[1][3] = height * 0.5f;
    return pixels * Matrix4x4::TRS(position, rotation, Vector3::one()).Inverse();
}

Vector3 CameraView::ScreenToWorldPoint(Vector3 screen) const {
    float k = pixelsPerUnit();
    Vector3 local{(screen.x - width * 0.5f) / k, (screen.y - height * 0.5f) / k, screen.z};
    return position + rotation * local;
}

}  // namespace rt
