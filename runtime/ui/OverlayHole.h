#pragma once
#include "runtime/core/Component.h"

namespace rt {

// Marks a rectangle below a HoleOverlay that the overlay leaves clear.
class OverlayHole : public Component {};

}  // namespace rt
