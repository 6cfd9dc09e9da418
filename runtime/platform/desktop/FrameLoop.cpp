#include "runtime/platform/FrameLoop.h"

namespace rt {

void FrameLoop::Run(std::function<bool()> frame) {
    while (frame()) {
    }
}

bool FrameLoop::pacedByDisplay() { return false; }

}  // namespace rt
