#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace rt {

// What the system around the game tells and does for it, through SDL.
struct SystemShell {
    struct Locale {
        std::string language;  // "zh"
        std::string country;   // "TW", or empty
    };
    // The user's first preferred locale, if the system names one.
    static std::optional<Locale> PreferredLocale();
    // Opens a link in the system's browser; empty when it did, else why not.
    static std::string OpenLink(const std::string& url);
    // The folder of the running program, or empty where the system cannot tell.
    static std::filesystem::path ProgramDirectory();
};

}  // namespace rt
