#pragma once
#include <functional>

namespace rt {

// Who calls the frames: a plain loop on the desktop, the page's animation frames in the browser. A driver
// header: only the runtime's own sources include it.
class FrameLoop {
public:
    // Calls frame until it returns false. In the browser this never returns to its caller: the page keeps
    // calling frame after the program's main has been left, so what frame uses must not live on its stack.
    static void Run(std::function<bool()> frame);
    // True where the display sets the pace (the browser), so a frame must not wait out its time itself.
    static bool pacedByDisplay();
};

}  // namespace rt
