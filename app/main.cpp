#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/GameCommandLine.h"
#include "app/GameHost.h"
#include "app/GameRun.h"
#include "runtime/platform/BuildInfo.h"
#include "runtime/platform/LaunchOptions.h"

namespace {

std::string Usage() { return rt::CommandLineUsage(kProgramName) + GameCommandLineUsage(); }

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    GameCommandLine game = ParseGameCommandLine(arguments);
    rt::Result<rt::LaunchOptions> line = rt::ParseCommandLine(game.rest);
    if (!line || !game.flags) {
        std::cerr << kProgramName << ": " << (!line ? line.error() : game.flags.error()) << "\n" << Usage();
        return 2;
    }
    if (line->help) {
        std::cout << Usage();
        return 0;
    }
    if (line->version) {
        std::cout << kProgramName << " " << rt::BuildInfo::Describe() << "\n";
        return 0;
    }
    return RunGame(*line, *game.flags);
}
