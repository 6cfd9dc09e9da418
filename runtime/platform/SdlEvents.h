#pragma once
#include <optional>

#include "runtime/core/PlatformEvent.h"
#include "runtime/core/Vector2.h"

union SDL_Event;
struct SDL_Window;

namespace rt {

// The one place where SDL's events become the runtime's: window points from the top-left (and touch
// coordinates normalized to the window) become output pixels from the lower-left, SDL's keys and buttons
// the runtime's, window changes the runtime's kinds. Without a window (headless) window points are
// output pixels and every touch is direct. None for an event the runtime has no use for. A Text event's text
// is the SDL event's, so it is read while that lives.
std::optional<PlatformEvent> FromSdlEvent(const SDL_Event& event, SDL_Window* window);

// Output pixels from the lower-left for a point measured from the top-left of an area of windowSize
// (window points, or 1 x 1 for normalized touch coordinates).
Vector2 ScreenPointFromWindow(Vector2 point, Vector2 windowSize, Vector2 screenSize);

}  // namespace rt
