#pragma once
#include "runtime/core/RectTransform.h"
#include "runtime/core/Vector2.h"

// Scroll positions of vertical scroll views.
class ScrollRectUtil {
public:
    // The vertical position (1 top, 0 bottom) of the view scrollTrans over its content containerTrans
    // that brings itemTrans's point at the fractions anchorPivot onto an anchor line: anchorOffset.x
    // below the view's top when anchorOffset.y >= 0, else anchorOffset.x above its bottom (canvas units).
    // Always in 0..1; content no taller than the view cannot scroll and stays at the top (1).
    float GetVerPosition(const rt::RectTransform* scrollTrans, const rt::RectTransform* containerTrans,
                         const rt::RectTransform* itemTrans, rt::Vector2 anchorOffset,
                         rt::Vector2 anchorPivot) const;
};
