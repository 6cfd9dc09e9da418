#pragma once
#include "runtime/core/RectTransform.h"
#include "runtime/core/Vector2.h"
#include "runtime/core/Vector3.h"

// The named points of an interface rectangle, by fractions of its local rectangle, in whatever space
// Util::GetByPos(rect, localPoint) places a local point.
template <class Util>
class RectPivotPoints {
public:
    // Not clamped: fractions outside 0..1 give points outside the rectangle.
    static rt::Vector3 GetByPivot(const rt::RectTransform* rect, rt::Vector2 pivot) {
        const rt::Rect local = rect->rect();
        return Util::GetByPos(rect, {local.x + local.width * pivot.x, local.y + local.height * pivot.y, 0});
    }

    static rt::Vector2 GetMin(const rt::RectTransform* rect) { return GetByPivot(rect, {0, 0}); }
    static rt::Vector2 GetMax(const rt::RectTransform* rect) { return GetByPivot(rect, {1, 1}); }
    static rt::Vector2 GetLeftMiddle(const rt::RectTransform* rect) { return GetByPivot(rect, {0, 0.5f}); }
    static rt::Vector2 GetRightMiddle(const rt::RectTransform* rect) { return GetByPivot(rect, {1, 0.5f}); }
    static rt::Vector2 GetTopMiddle(const rt::RectTransform* rect) { return GetByPivot(rect, {0.5f, 1}); }
    static rt::Vector2 GetBottomMiddle(const rt::RectTransform* rect) { return GetByPivot(rect, {0.5f, 0}); }
};
