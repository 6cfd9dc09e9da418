#pragma once
#include <ostream>
#include <string>
#include <vector>

#include "runtime/core/SystemLanguage.h"
#include "runtime/platform/LaunchOptions.h"

// A screen shape and language that every screen is looked at in.
struct ScreenFormat {
    int width, height;
    const char* aspect;
    rt::SystemLanguage language;
    const char* languageName;

    // "9x16-en": for file and test names.
    std::string label() const { return std::string(aspect) + "-" + languageName; }
    // A launch at this size and in this language.
    rt::LaunchOptions launchOptions() const {
        rt::LaunchOptions options;
        options.width = width;
        options.height = height;
        options.language = language;
        return options;
    }
};

// Test names and failures show the label, not the bytes.
inline void PrintTo(const ScreenFormat& format, std::ostream* out) { *out << format.label(); }

// 9:16, 9:19.5 and 3:4, each in English and in Simplified Chinese.
const std::vector<ScreenFormat>& ScreenFormats();
