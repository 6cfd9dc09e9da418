#include "runtime/testing/Harness.h"

#include <unistd.h>

#include <atomic>
#include <cmath>
#include <system_error>
#include <utility>

#include "runtime/resources/Resources.h"

namespace rt::testing {
namespace {

std::vector<std::filesystem::path>& HostRootList() {
    static std::vector<std::filesystem::path> roots;
    return roots;
}

std::function<void()>& HostReset() {
    static std::function<void()> reset;
    return reset;
}

std::filesystem::path FreshDirectory() {
    static std::atomic<int> counter{0};
    auto dir = std::filesystem::temp_directory_path() /
               ("rt-harness-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    std::error_code error;
    std::filesystem::remove_all(dir, error);
    return dir;
}

}  // namespace

void Harness::SetHostRoots(std::vector<std::filesystem::path> roots) {
    HostRootList() = roots;
    Resources::SetRoots(std::move(roots));
}

const std::vector<std::filesystem::path>& Harness::HostRoots() { return HostRootList(); }

void Harness::SetHostReset(std::function<void()> reset) { HostReset() = std::move(reset); }

void Harness::ResetHostState() {
    if (HostReset()) HostReset()();
}

LaunchOptions Harness::HeadlessOptions(const std::filesystem::path& dataDirectory) {
    LaunchOptions options;
    options.headless = true;
    options.mute = true;
    options.seed = 12345;
    options.dataDirectory = dataDirectory;
    return options;
}

Harness::Harness(LaunchOptions options, std::string startScene) {
    if (!options.dataDirectory) {
        LaunchOptions headless = HeadlessOptions(FreshDirectory());
        headless.width = options.width;
        headless.height = options.height;
        headless.language = options.language;
        options = headless;
        _ownsDataDirectory = true;
    }
    options.headless = true;
    _dataDirectory = *options.dataDirectory;
    _host = std::make_unique<Host>(std::move(options), /*screenshotsOnDemand=*/true);
    _booted = _host->Boot(startScene);
}

Harness::~Harness() {
    _host.reset();
    ResetHostState();
    if (_ownsDataDirectory) {
        std::error_code error;
        std::filesystem::remove_all(_dataDirectory, error);
    }
}

void Harness::Step(int frames) {
    for (int i = 0; i < frames; ++i) _host->Frame();
}

void Harness::StepSeconds(double seconds) {
    int frames = static_cast<int>(std::ceil(seconds / _host->options().dt - 1e-9));
    Step(frames);
}

}  // namespace rt::testing
