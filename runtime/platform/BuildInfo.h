#pragma once
#include <string>

namespace rt {

// Which build of the game this is, for --version and the log's first line.
struct BuildInfo {
    static std::string Version();
    // The source tree's commit when the program was built, or "unknown" outside a git checkout.
    static std::string Commit();
    // "0.1.0 (commit 0123456789ab)".
    static std::string Describe();
};

}  // namespace rt
