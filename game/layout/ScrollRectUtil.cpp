#include "game/layout/ScrollRectUtil.h"

#include <algorithm>

#include "game/layout/RectTransUtil.h"
#include "game/layout/ScreenRectPosUtil.h"
#include "runtime/ui/Canvas.h"

namespace {

// World units per canvas unit: the heights and the offset are measured in the same space as the
// interface world positions of the edges and the item.
float WorldPerCanvasUnit(const rt::RectTransform* rect) {
    const rt::Canvas* canvas = RectTransUtil::GetParentCanvas(rect);
    return canvas ? canvas->transform()->lossyScale().y : 1;
}

float WorldHeight(const rt::RectTransform* rect) { return rect->rect().height * WorldPerCanvasUnit(rect); }

}  // namespace

float ScrollRectUtil::GetVerPosition(const rt::RectTransform* scrollTrans,
                                     const rt::RectTransform* containerTrans,
                                     const rt::RectTransform* itemTrans, rt::Vector2 anchorOffset,
                                     rt::Vector2 anchorPivot) const {
    const float scale = WorldPerCanvasUnit(scrollTrans);
    const float content = WorldHeight(containerTrans);
    const float view = WorldHeight(scrollTrans);
    const float top = ScreenRectPosUtil::GetTopMiddle(scrollTrans).y;
    const float bottom = ScreenRectPosUtil::GetBottomMiddle(scrollTrans).y;
    // The content's lowest reachable top edge.
    const float low = top - (content - view);
    if (top == low) return 1;
    const float item = ScreenRectPosUtil::GetByPivot(itemTrans, anchorPivot).y;
    const float anchor = anchorOffset.y >= 0 ? top - scale * anchorOffset.x : bottom + scale * anchorOffset.x;
    return std::clamp((top - (anchor - item) - low) / (top - low), 0.0f, 1.0f);
}
