#include "runtime/platform/FrameLoop.h"

#include <SDL.h>
#include <emscripten.h>

#include <exception>
#include <string>

#include "runtime/core/Application.h"
#include "runtime/core/Log.h"

namespace rt {
namespace {

std::function<bool()>& Frame() {
    static std::function<bool()> frame;
    return frame;
}

void BrowserFrame() {
    // SDL adds the browser's touch device with its first touch: from then on the touch table reads
    // fingers, and a page that never got a touch plays with the mouse.
    Application::SetTouchScreen(SDL_GetNumTouchDevices() > 0);
    bool goOn = false;
    try {
        goOn = Frame()();
    } catch (const std::exception& error) {
        Log::Error(std::string("Stopped by an unexpected error: ") + error.what());
    }
    if (!goOn) emscripten_cancel_main_loop();
}

}  // namespace

void FrameLoop::Run(std::function<bool()> frame) {
    Frame() = std::move(frame);
    // Zero frames per second: the browser's animation frames. Leaves the caller at once, for good.
    emscripten_set_main_loop(&BrowserFrame, 0, 1);
}

bool FrameLoop::pacedByDisplay() { return true; }

}  // namespace rt
