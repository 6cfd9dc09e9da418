#include "runtime/platform/FrameLoop.h"

#include <SDL.h>
#include <emscripten.h>

#include <exception>
#include <sstream>
#include <string>
#include <vector>

#include "runtime/core/Application.h"
#include "runtime/core/LateAssets.h"
#include "runtime/core/Log.h"

namespace rt {
namespace {

std::function<bool()>& Frame() {
    static std::function<bool()> frame;
    return frame;
}

// The page (web/shell.html) names what it fetches after the start, fetches it when the game first waits
// for it (the menu starting its music), and says when it is in.
bool& LatePending() {
    static bool pending = false;
    return pending;
}

void ReadLateAssets() {
    std::istringstream names(
        emscripten_run_script_string("Module.lateAssets ? Module.lateAssets.resources.join('\\n') : ''"));
    std::vector<std::string> resources;
    for (std::string name; std::getline(names, name);)
        if (!name.empty()) resources.push_back(name);
    LatePending() = !resources.empty();
    LateAssets::SetPending(std::move(resources));
}

void FollowLateAssets() {
    if (!LatePending() || !LateAssets::awaited()) return;
    // clang-format off
    const bool arrived = EM_ASM_INT({
        const late = Module.lateAssets;
        if (!late.arrived) late.fetch();
        return late.arrived ? 1 : 0;
    });
    // clang-format on
    if (!arrived) return;
    LatePending() = false;
    LateAssets::Arrive();
}

void BrowserFrame() {
    FollowLateAssets();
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
    ReadLateAssets();
    // Zero frames per second: the browser's animation frames. Leaves the caller at once, for good.
    emscripten_set_main_loop(&BrowserFrame, 0, 1);
}

bool FrameLoop::pacedByDisplay() { return true; }

}  // namespace rt
