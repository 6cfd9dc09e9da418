#include "runtime/platform/FrameLoop.h"

#include <SDL.h>
#include <emscripten.h>

#include <algorithm>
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

// What the page (web/shell.html) fetches after the start, in batches: the sounds at once, the music once
// the game first waits for it (the menu starting its playlist).
struct LateBatch {
    std::vector<std::string> resources;
    bool arrived = false;
};

std::vector<LateBatch>& LateBatches() {
    static std::vector<LateBatch> batches;
    return batches;
}

void ReadLateAssets() {
    const int count = EM_ASM_INT({ return Module.lateAssets ? Module.lateAssets.batches.length : 0; });
    for (int batch = 0; batch < count; ++batch) {
        const std::string script =
            "Module.lateAssets.batches[" + std::to_string(batch) + "].resources.join('\\n')";
        std::istringstream names(emscripten_run_script_string(script.c_str()));
        LateBatch& read = LateBatches().emplace_back();
        for (std::string name; std::getline(names, name);)
            if (!name.empty()) read.resources.push_back(name);
        LateAssets::Expect(read.resources);
    }
}

void FollowLateAssets() {
    if (std::all_of(LateBatches().begin(), LateBatches().end(),
                    [](const LateBatch& late) { return late.arrived; }))
        return;
    // clang-format off
    const int arrived = EM_ASM_INT({
        let mask = 0;
        Module.lateAssets.batches.forEach(function(batch, index) { if (batch.arrived) mask |= 1 << index; });
        return mask;
    });
    // clang-format on
    bool waiting = false;
    for (size_t batch = 0; batch < LateBatches().size(); ++batch) {
        LateBatch& late = LateBatches()[batch];
        if (late.arrived) continue;
        late.arrived = (arrived >> batch) & 1;
        if (late.arrived)
            LateAssets::Arrive(late.resources);
        else
            waiting = true;
    }
    if (waiting && LateAssets::awaited()) EM_ASM({ Module.lateAssets.fetchAll(); });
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
