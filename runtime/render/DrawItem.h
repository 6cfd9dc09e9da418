#pragma once
#include <cstdint>
#include <memory>

#include "runtime/core/Color.h"
#include "runtime/core/Matrix4x4.h"
#include "runtime/core/Rect.h"

namespace rt {

class Sprite;

// One textured, tinted quad of a frame. World sprites and interface elements alike become these; the
// render server sorts them by sorting order, then depth, then sequence, and draws them in that order.
struct DrawItem {
    // None draws a solid quad in color.
    std::shared_ptr<const Sprite> sprite;
    // From the item's local units to world units.
    Matrix4x4 localToWorld;
    // The quad in local units; the sprite is stretched over it (its border excepted when sliced).
    Rect rect;
    Color color;
    // 9-slice by the sprite's border: the border keeps its size, borderScale local units per sprite pixel.
    bool sliced = false;
    float borderScale = 0;
    // Mirrors about the local origin.
    bool flipX = false;
    bool flipY = false;
    int sortingOrder = 0;
    // World z: within one sorting order a larger depth is farther from the camera and drawn first. The
    // elements of one canvas share their canvas's depth.
    float depth = 0;
    // The last tie-break, drawn in increasing order: hierarchy order for interface elements, creation
    // order for world sprites.
    int64_t sequence = 0;
    // Culled when the camera's mask leaves this layer out.
    int layer = 0;

    bool operator==(const DrawItem&) const = default;
};

}  // namespace rt
