/*
 * Turns anchors, pivot, anchored position and size delta into a rectangle and a local position.
 * The setters only store these values and mark the world matrix dirty; size and position are
 * worked out on each read from the parent's rectangle, recursively up the chain. Offsets are
 * another view of position and size delta and have no storage of their own.
 */
#include "runtime/core/RectTransform.h"

namespace rt {

void RectTransform::setAnchorMin(Vector2 value) {
    _anchorMin = value;
    Changed();
}
void RectTransform::setAnchorMax(Vector2 value) {
    _anchorMax = value;
    Changed();
}
void RectTransform::setPivot(Vector2 value) {
    _pivot = value;
    Changed();
}
void RectTransform::setAnchoredPosition(Vector2 value) {
    _anchoredPosition = value;
    Changed();
}
void RectTransform::setSizeDelta(Vector2 value) {
    _sizeDelta = value;
    Changed();
}

void RectTransform::setOffsetMin(Vector2 value) {
    // Read before _sizeDelta changes, since offsetMax derives from it. With pivot 0.5, position 0
    // and size 100, setting the minimum to -20 gives size 70 and position 15, and the maximum
    // stays 50.
    Vector2 max = offsetMax();
    _sizeDelta = max - value;
    _anchoredPosition = value + Vector2::Scale(_sizeDelta, _pivot);
    Changed();
}

void RectTransform::setOffsetMax(Vector2 value) {
    Vector2 min = offsetMin();
    _sizeDelta = value - min;
    _anchoredPosition = min + Vector2::Scale(_sizeDelta, _pivot);
    Changed();
}

Rect RectTransform::ParentRect() const {
    // The pointer test matters in SetParent, which stores a position under the new parent before
    // OnParentChanged clears the flag.
    if (!_parentKnown || _knownParent != parent()) {
        _knownParent = parent();
        _parentRect = dynamic_cast<const RectTransform*>(_knownParent);
        _parentKnown = true;
    }
    return _parentRect ? _parentRect->rect() : Rect{};
}

Rect RectTransform::rect() const {
    Rect parentRect = ParentRect();
    // A parent 400 wide, anchors 0 to 1 and a delta of -20 give a width of 380.
    Vector2 size = Vector2::Scale(parentRect.size(), _anchorMax - _anchorMin) + _sizeDelta;
    return {-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y};
}

Vector2 RectTransform::AnchorReference() const {
    Rect parentRect = ParentRect();
    Vector2 anchor = _anchorMin + Vector2::Scale(_anchorMax - _anchorMin, _pivot);
    return parentRect.min() + Vector2::Scale(parentRect.size(), anchor);
}

Vector3 RectTransform::ComputeLocalPosition() const {
    Vector2 at = AnchorReference() + _anchoredPosition;
    return {at.x, at.y, _localPosition.z};
}

// Inverse of ComputeLocalPosition; marking the transform dirty is left to the caller.
void RectTransform::StoreLocalPosition(Vector3 value) {
    _anchoredPosition = Vector2{value.x, value.y} - AnchorReference();
    _localPosition.z = value.z;
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    Rect parentRect = ParentRect();
    Vector2 delta = _sizeDelta;
    if (axis == 0)
        delta.x = size - parentRect.width * (_anchorMax.x - _anchorMin.x);
    else
        delta.y = size - parentRect.height * (_anchorMax.y - _anchorMin.y);
    setSizeDelta(delta);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    const int axis = edge == Edge::Top || edge == Edge::Bottom ? 1 : 0;
    const bool fromEnd = edge == Edge::Top || edge == Edge::Right;
    const float anchor = fromEnd ? 1.0f : 0.0f;
    const float pivot = axis == 0 ? _pivot.x : _pivot.y;
    // With both anchors on the edge, the size delta is the full size. Right edge, inset 10, size
    // 100, pivot 0.5: the pivot sits at -60.
    const float position = fromEnd ? -inset - size * (1 - pivot) : inset + size * pivot;
    if (axis == 0) {
        _anchorMin.x = _anchorMax.x = anchor;
        _sizeDelta.x = size;
        _anchoredPosition.x = position;
    } else {
        _anchorMin.y = _anchorMax.y = anchor;
        _sizeDelta.y = size;
        _anchoredPosition.y = position;
    }
    Changed();
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
    Rect r = rect();
    const Matrix4x4& world = localToWorldMatrix();
    corners[0] = world.MultiplyPoint({r.x, r.y, 0});
    corners[1] = world.MultiplyPoint({r.x, r.y + r.height, 0});
    corners[2] = world.MultiplyPoint({r.x + r.width, r.y + r.height, 0});
    corners[3] = world.MultiplyPoint({r.x + r.width, r.y, 0});
}

}  // namespace rt
