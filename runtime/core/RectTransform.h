#pragma once
#include "runtime/core/Rect.h"
#include "runtime/core/Transform.h"
#include "runtime/core/Vector2.h"

namespace rt {

// The transform of interface objects: a rectangle placed by anchors in its parent's rectangle. Every
// value reads exactly right after any change, here or in a parent.
class RectTransform : public Transform {
public:
    enum class Edge { Left = 0, Right = 1, Top = 2, Bottom = 3 };

    Vector2 anchorMin() const { return _anchorMin; }
    void setAnchorMin(Vector2 value);
    Vector2 anchorMax() const { return _anchorMax; }
    void setAnchorMax(Vector2 value);
    Vector2 pivot() const { return _pivot; }
    void setPivot(Vector2 value);
    Vector2 anchoredPosition() const { return _anchoredPosition; }
    void setAnchoredPosition(Vector2 value);
    Vector2 sizeDelta() const { return _sizeDelta; }
    void setSizeDelta(Vector2 value);
    Vector2 offsetMin() const { return _anchoredPosition - Vector2::Scale(_sizeDelta, _pivot); }
    void setOffsetMin(Vector2 value);
    Vector2 offsetMax() const {
        return _anchoredPosition + Vector2::Scale(_sizeDelta, Vector2::one() - _pivot);
    }
    void setOffsetMax(Vector2 value);

    // In local space: the pivot is at (0, 0).
    Rect rect() const;
    // Keeps the anchors and the pivot's place; sets the size along one axis (0 x, 1 y).
    void SetSizeWithCurrentAnchors(int axis, float size);
    // Ties the rectangle to one edge of its parent, inset from it, with the size along that axis; what
    // layout groups do to the children they place.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);
    // The four corners in world space: lower-left, upper-left, upper-right, lower-right.
    void GetWorldCorners(Vector3 corners[4]) const;

protected:
    Vector3 ComputeLocalPosition() const override;
    void StoreLocalPosition(Vector3 value) override;
    void OnParentChanged() override { _parentKnown = false; }

private:
    Rect ParentRect() const;
    Vector2 AnchorReference() const;
    void Changed() { MarkWorldDirty(); }

    Vector2 _anchorMin{0.5f, 0.5f};
    Vector2 _anchorMax{0.5f, 0.5f};
    Vector2 _pivot{0.5f, 0.5f};
    Vector2 _anchoredPosition;
    Vector2 _sizeDelta{100, 100};
    // Whether the parent is a rectangle, looked up once per parent: rect() is read for every drawn
    // element every frame.
    mutable const Transform* _knownParent = nullptr;
    mutable const RectTransform* _parentRect = nullptr;
    mutable bool _parentKnown = false;
};

}  // namespace rt
