#pragma once
#include <functional>
#include <memory>
#include <string>

#include "runtime/core/Clock.h"
#include "runtime/core/Engine.h"
#include "runtime/platform/LaunchOptions.h"

namespace rt {

class Window;

// One run of the game: the engine with its drivers (a window, or none when headless), the log file, the
// key-value store, the start scene and the frame loop. The program and the test harness both use it.
// A headless run that writes no screenshot draws with the null drawing driver, unless its screenshots
// are taken on demand (SaveScreenshot, as the test harness does); every other run with the drawing
// driver its program's host handed (MediaDrivers.h).
class Host {
public:
    explicit Host(LaunchOptions options, bool screenshotsOnDemand = false);
    ~Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    // False (logged) when the window, the data directory's store or the start scene cannot be had.
    bool Boot(const std::string& startScene = "Scene/Start");
    // One frame: events, time (the manual clock moves by --dt when headless), the engine, pacing.
    void Frame();
    // Frames until quit or --frames, then the screenshot if asked; `afterFrame` runs after each frame.
    // The exit code. In the browser it does not return (see FrameLoop): what the frames use must outlive
    // the caller's return.
    int Run(std::function<void()> afterFrame = {});
    // Headless frames read their clock from `next` instead of moving it on by --dt (a replay's recorded
    // readings).
    void SetFrameTimes(std::function<double()> next) { _frameTimes = std::move(next); }
    bool SaveScreenshot(const std::string& file);

    Engine& engine() { return *_engine; }
    const LaunchOptions& options() const { return _options; }

private:
    LaunchOptions _options;
    bool _screenshotsOnDemand;
    SystemClock _systemClock;
    std::unique_ptr<Engine> _engine;
    std::unique_ptr<Window> _window;
    long long _frames = 0;
    std::function<double()> _frameTimes;
};

}  // namespace rt
