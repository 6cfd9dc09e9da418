#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "runtime/core/Result.h"
#include "runtime/core/SystemLanguage.h"

namespace rt {

// What the command line asks of a run.
struct LaunchOptions {
    bool headless = false;
    std::optional<long long> frames;
    double dt = 1.0 / 60.0;
    std::optional<uint32_t> seed;
    std::optional<std::filesystem::path> dataDirectory;
    std::optional<SystemLanguage> language;
    int width = 540;
    int height = 960;
    bool fullscreen = false;
    bool mute = false;
    // Report the platform as mobile, so the game reads real multi-touch instead of the mouse.
    bool touch = false;
    std::optional<std::filesystem::path> screenshot;
    bool help = false;
    bool version = false;
};

// Fails with one line naming the bad flag.
Result<LaunchOptions> ParseCommandLine(const std::vector<std::string>& arguments);
// The runtime's flags, under the program's name.
std::string CommandLineUsage(const std::string& program);

}  // namespace rt
