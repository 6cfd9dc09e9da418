#include "game/layout/WorldRectCornerUtil.h"

#include "game/layout/MainCanvas.h"
#include "runtime/core/GameObject.h"

rt::Vector3 WorldRectCornerUtil::GetLeftMiddle(const rt::RectTransform* rect) {
    return GetPos(rect, {1, 0.5f}, {0, 0.5f}, {0, 0.5f}, {0, 0});
}

rt::Vector3 WorldRectCornerUtil::GetRightMiddle(const rt::RectTransform* rect) {
    return GetPos(rect, {0, 0.5f}, {1, 0.5f}, {1, 0.5f}, {0, 0});
}

rt::Vector3 WorldRectCornerUtil::GetUpperMiddle(const rt::RectTransform* rect) {
    return GetPos(rect, {0.5f, 0}, {0.5f, 1}, {0.5f, 1}, {0, 0});
}

rt::Vector3 WorldRectCornerUtil::GetBottomMiddle(const rt::RectTransform* rect) {
    return GetPos(rect, {0.5f, 1}, {0.5f, 0}, {0.5f, 0}, {0, 0});
}

rt::Vector3 WorldRectCornerUtil::GetPos(const rt::RectTransform* rect, rt::Vector2 pivot,
                                        rt::Vector2 anchorMin, rt::Vector2 anchorMax,
                                        rt::Vector2 anchoredPosition) {
    rt::RectTransform* flag = Flag();
    // The world position first, so the depth is rect's; the anchors then place x and y.
    flag->setPosition(rect->position());
    flag->setLocalScale(rect->localScale());
    const rt::Rect own = rect->rect();
    flag->setSizeDelta(own.size());
    flag->setPivot(pivot);
    flag->setAnchorMin(anchorMin);
    flag->setAnchorMax(anchorMax);
    flag->setAnchoredPosition(anchoredPosition);

    // From the hidden rectangle's pivot to where rect's pivot would be in it, in its local units; its
    // transform carries them into the world with the canvas's scale.
    const rt::Rect placed = flag->rect();
    const rt::Vector3 offset{own.width * rect->pivot().x - placed.width * pivot.x,
                             own.height * rect->pivot().y - placed.height * pivot.y, 0};
    return flag->TransformPoint(offset);
}

rt::RectTransform* WorldRectCornerUtil::Flag() {
    if (rt::RectTransform* flag = _flag.get()) return flag;
    rt::GameObject* object = rt::GameObject::Create("WorldRectPosUtil", nullptr, true);
    object->transform()->SetParent(MainCanvas::GetMiddle(), true);
    _flag = object->rectTransform();
    return _flag.get();
}
