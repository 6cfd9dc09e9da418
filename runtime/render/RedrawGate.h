#pragma once
#include <vector>

#include "runtime/render/CameraView.h"
#include "runtime/render/DrawItem.h"

namespace rt {

class DrawList;

// Whether a window's frame needs drawing. A window keeps showing what it was last given, so a frame of
// the same items in the same order under the same view as the last one drawn is left out; a still
// screen is drawn again only every kLongestStill seconds (healing any damage the system did not
// report), or at once after Invalidate (the window was exposed, a new renderer was made).
class RedrawGate {
public:
    static constexpr double kLongestStill = 1.0;

    // True when this frame is to be drawn; it is then remembered as drawn at `now` (real seconds). The
    // list must be sorted.
    bool ShouldDraw(const DrawList& list, const CameraView& view, double now);
    void Invalidate() { _invalid = true; }

private:
    bool SameAsShown(const DrawList& list, const CameraView& view) const;

    std::vector<DrawItem> _shown;  // in drawing order
    CameraView _view;
    double _drawnAt = 0;
    bool _invalid = true;
};

}  // namespace rt
