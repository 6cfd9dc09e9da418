#pragma once
#include <vector>

#include "runtime/core/Rect.h"
#include "runtime/ui/Graphic.h"

namespace rt {

// A solid rectangle in its color, except where the active OverlayHole rectangles below it lie (the
// tutorial's darkened screen with clear, clickable holes). Hits inside a hole pass through it.
class HoleOverlay : public Graphic {
public:
    // The holes' rectangles in this rectangle's local units, clipped to it.
    std::vector<Rect> HoleRects() const;

    void AddDrawItems(const CanvasElement& element, DrawList& list) override;
    bool IsRaycastLocationValid(Vector2 localPoint) const override;
};

}  // namespace rt
