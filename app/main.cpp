#include <exception>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "game/battle/SpawnDataManager.h"
#include "runtime/core/Log.h"
#include "runtime/platform/BuildInfo.h"
#include "runtime/platform/Host.h"
#include "runtime/platform/LaunchOptions.h"

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    rt::CommandLineResult line = rt::ParseCommandLine(arguments);
    if (!line.error.empty()) {
        std::cerr << "sweet-bounce: " << line.error << "\n" << rt::CommandLineUsage();
        return 2;
    }
    if (line.options.help) {
        std::cout << rt::CommandLineUsage();
        return 0;
    }
    if (line.options.version) {
        std::cout << "sweet-bounce " << rt::BuildInfo::Describe() << "\n";
        return 0;
    }
    try {
        // On the heap: in the browser the frames go on after main has returned.
        auto host = std::make_unique<rt::Host>(line.options);
        if (!host->Boot()) return 1;
        // A damaged level file would fail the first battle; say so now, in one line.
        if (auto fault = SpawnDataManager::CheckLevelFile()) {
            rt::Log::Error("The level file is damaged: " + *fault);
            std::cerr << "sweet-bounce: " << *fault << "\n";
            return 1;
        }
        return host->Run();
    } catch (const std::exception& error) {
        rt::Log::Error(std::string("Stopped by an unexpected error: ") + error.what());
        return 1;
    }
}
