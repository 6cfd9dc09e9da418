#pragma once
#include "runtime/core/Vector2.h"

namespace rt {

// Where a text sits in its rectangle, or where a layout group gathers its children.
enum class TextAnchor {
    UpperLeft = 0,
    UpperCenter = 1,
    UpperRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    LowerLeft = 6,
    LowerCenter = 7,
    LowerRight = 8
};

// The anchor as fractions from the lower-left corner: UpperLeft is (0, 1), LowerRight (1, 0).
constexpr Vector2 TextAnchorFractions(TextAnchor anchor) {
    const int code = static_cast<int>(anchor);
    const int column = code < 0 || code > 8 ? 0 : code % 3;
    const int row = code < 0 || code > 8 ? 0 : code / 3;
    return {column * 0.5f, 1 - row * 0.5f};
}

}  // namespace rt
