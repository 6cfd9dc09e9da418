#pragma once
#include <memory>
#include <vector>

#include "runtime/core/Rect.h"
#include "runtime/ui/Graphic.h"

namespace rt {

class OverlayHole;
class Sprite;

// A solid rectangle in its color, except where the active OverlayHole rectangles below it lie (the
// tutorial's darkened screen with clear, clickable holes). Hits inside a hole pass through it. With an
// edge sprite each drawn hole gets its soft rim: the sprite is 9-sliced over the drawn hole grown by
// `feather` on every side, and must be opaque at its outer border and clear `feather` units inside it.
class HoleOverlay : public Graphic {
public:
    // The rim, in the overlay's color; none draws hard-edged rectangles.
    std::shared_ptr<Sprite> edge;
    // Canvas units the rim reaches beyond a drawn hole.
    float feather = 0;

    // The clickable holes' rectangles in this rectangle's local units, clipped to it.
    std::vector<Rect> HoleRects() const;
    // The drawn holes in local units (a fitted hole's fit, else its own rectangle), not clipped.
    std::vector<Rect> DrawnHoleRects() const;

    void AddDrawItems(const CanvasElement& element, DrawList& list) override;
    bool IsRaycastLocationValid(Vector2 localPoint) const override;

private:
    std::vector<const OverlayHole*> Holes() const;
    Rect LocalBounds(const Vector3* worldCorners, int count) const;
};

}  // namespace rt
