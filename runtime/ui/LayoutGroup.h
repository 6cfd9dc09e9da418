#pragma once
#include <vector>

#include "runtime/core/Component.h"
#include "runtime/ui/RectOffset.h"
#include "runtime/ui/TextAnchor.h"

namespace rt {

class RectTransform;

// Places the active children of its rectangle. Positions follow at the frame's layout step, after
// the animators, or at once through LayoutRebuilder::ForceRebuildLayoutImmediate. The children it
// places are tied to its upper-left corner.
class LayoutGroup : public Component {
public:
    RectOffset padding;
    // Where the children gather when they do not fill the rectangle.
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    // Places the children now.
    virtual void Rebuild() = 0;

    void OnEnable() override;
    void OnDisable() override;
    void OnRemoved() override;

protected:
    // The active children with rectangle transforms, in order.
    std::vector<RectTransform*> LayoutChildren() const;
    // Along x measured from the left, along y from the top.
    static void SetChildAlongAxis(RectTransform& child, int axis, float position, float size);
    // 0 .. 1 for the child alignment along an axis, from the left or from the top.
    float AlignmentOnAxis(int axis) const;
};

}  // namespace rt
