#pragma once
#include "runtime/core/Component.h"
#include "runtime/core/Vector3.h"

namespace rt {

// Marks a rectangle below a HoleOverlay that the overlay leaves clear. Clicks pass through its own
// rectangle; the clear part drawn may be fitted to another area (what the hole points at) without
// changing where it can be clicked.
class OverlayHole : public Component {
public:
    // The drawn hole spans these world corners instead of the hole's own rectangle.
    void FitTo(Vector3 worldMin, Vector3 worldMax) {
        _fitted = true;
        _fitMin = worldMin;
        _fitMax = worldMax;
    }
    void ClearFit() { _fitted = false; }
    bool fitted() const { return _fitted; }
    Vector3 fitMin() const { return _fitMin; }
    Vector3 fitMax() const { return _fitMax; }

private:
    bool _fitted = false;
    Vector3 _fitMin, _fitMax;
};

}  // namespace rt
