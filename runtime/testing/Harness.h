#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/core/Log.h"
#include "runtime/platform/Host.h"

namespace rt::testing {

// Boots the real start scene headless, on the resource roots in use: the null sound driver, frames not
// drawn but screenshots on demand with the drawing driver its program's host handed, a manual clock, a
// fixed seed and a data directory of its own that is removed afterwards. Captures the log while it lives.
class Harness {
public:
    explicit Harness(LaunchOptions options = {}, std::string startScene = "Scene/Start");
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    bool booted() const { return _booted; }
    void Step(int frames = 1);
    // Steps whole frames until at least the real seconds have passed.
    void StepSeconds(double seconds);

    Host& host() { return *_host; }
    Engine& engine() { return _host->engine(); }
    const Log::Capture& log() const { return _log; }
    const std::filesystem::path& dataDirectory() const { return _dataDirectory; }

    // Settings a test can reuse for a second boot on the same data directory (a restart).
    static LaunchOptions HeadlessOptions(const std::filesystem::path& dataDirectory);

    // The resource roots a test program's host gives, once, before its first test: they become the
    // runtime's, and stay here for the tests that put them back after roots of their own.
    static void SetHostRoots(std::vector<std::filesystem::path> roots);
    static const std::vector<std::filesystem::path>& HostRoots();
    // The reset of the host's own process-wide state, run as each harness ends, after its engine, as
    // the runtime's own are when its host ends: so the next harness starts clean.
    static void SetHostReset(std::function<void()> reset);
    static void ResetHostState();

private:
    Log::Capture _log;
    std::filesystem::path _dataDirectory;
    bool _ownsDataDirectory = false;
    std::unique_ptr<Host> _host;
    bool _booted = false;
};

}  // namespace rt::testing
