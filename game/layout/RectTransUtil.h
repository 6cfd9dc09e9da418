#pragma once
#include "runtime/core/Vector2.h"

namespace rt {
class Canvas;
class RectTransform;
}  // namespace rt

// Sizes of interface rectangles in screen pixels.
class RectTransUtil {
public:
    // The first canvas on the rectangle's own object, else on its nearest active ancestor; none outside
    // any canvas.
    static rt::Canvas* GetParentCanvas(const rt::RectTransform* rect);
    // Screen pixels per unit of the rectangle: its canvas's scale factor, 1 outside any canvas.
    static float GetScaleFactor(const rt::RectTransform* rect);
    // The local width and height times the canvas's scale factor.
    static rt::Vector2 GetScaledRect(const rt::RectTransform* rect);
    static float GetScaledWidth(const rt::RectTransform* rect) { return GetScaledRect(rect).x; }
    static float GetScaledHeight(const rt::RectTransform* rect) { return GetScaledRect(rect).y; }
};
