#pragma once
#include "runtime/core/RectTransform.h"
#include "runtime/core/Ref.h"
#include "runtime/core/Vector2.h"
#include "runtime/core/Vector3.h"

// Where an interface rectangle's pivot would lie if a rectangle of its size were set just outside one
// edge of the main canvas's middle layer, touching it and centred along it (for sliding panels in
// from an edge). Works on one hidden rectangle under the middle layer, set up afresh by each call.
class WorldRectCornerUtil {
public:
    static rt::Vector3 GetLeftMiddle(const rt::RectTransform* rect);
    static rt::Vector3 GetRightMiddle(const rt::RectTransform* rect);
    static rt::Vector3 GetUpperMiddle(const rt::RectTransform* rect);
    static rt::Vector3 GetBottomMiddle(const rt::RectTransform* rect);

    // The world position of rect's pivot when a rectangle of rect's size and scale is placed in the
    // middle layer with the given pivot, anchors and anchored position.
    static rt::Vector3 GetPos(const rt::RectTransform* rect, rt::Vector2 pivot, rt::Vector2 anchorMin,
                              rt::Vector2 anchorMax, rt::Vector2 anchoredPosition);

private:
    // Made on first use, and again once destroyed.
    static rt::RectTransform* Flag();

    static inline rt::Ref<rt::RectTransform> _flag;
};
