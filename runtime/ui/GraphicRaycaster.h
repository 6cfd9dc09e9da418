#pragma once
#include "runtime/core/Component.h"

namespace rt {

// Lets ray casts hit the graphics of the canvas on its own object (the graphics whose nearest canvas
// that is). Without one, a canvas's graphics are drawn but never hit.
class GraphicRaycaster : public Component {};

}  // namespace rt
