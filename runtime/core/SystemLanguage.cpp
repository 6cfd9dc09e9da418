/*
 * Maps locale parts and language codes to SystemLanguage values, and those values to their names.
 * Both lookups ignore case and share one test for Traditional Chinese, but they treat other
 * languages differently: a locale falls back to English, while a code is looked up in a table and
 * may give none.
 */
#include "runtime/core/SystemLanguage.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <utility>

namespace rt {
namespace {

std::string Lower(std::string_view text) {
    std::string result(text);
    // Through unsigned char, because std::tolower is undefined for negative values other than EOF.
    std::transform(result.begin(), result.end(), result.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return result;
}

// Takes a region or a script, so both zh-TW and zh-Hant count as Traditional.
bool IsTraditionalRegion(std::string_view country) {
    std::string region = Lower(country);
    return region == "tw" || region == "hk" || region == "mo" || region == "hant";
}

// Chinese is absent because its result also depends on the region.
constexpr std::array<std::pair<std::string_view, SystemLanguage>, 9> kOtherLanguages{{
    {"fr", SystemLanguage::French},
    {"de", SystemLanguage::German},
    {"es", SystemLanguage::Spanish},
    {"it", SystemLanguage::Italian},
    {"pt", SystemLanguage::Portuguese},
    {"ru", SystemLanguage::Russian},
    {"ja", SystemLanguage::Japanese},
    {"ko", SystemLanguage::Korean},
    {"en", SystemLanguage::English},
}};

}  // namespace

std::string_view SystemLanguageName(SystemLanguage language) {
    switch (language) {
        case SystemLanguage::English:
            return "English";
        case SystemLanguage::Chinese:
            return "Chinese";
        case SystemLanguage::ChineseSimplified:
            return "ChineseSimplified";
        case SystemLanguage::ChineseTraditional:
            return "ChineseTraditional";
        case SystemLanguage::French:
            return "French";
        case SystemLanguage::German:
            return "German";
        case SystemLanguage::Spanish:
            return "Spanish";
        case SystemLanguage::Italian:
            return "Italian";
        case SystemLanguage::Portuguese:
            return "Portuguese";
        case SystemLanguage::Russian:
            return "Russian";
        case SystemLanguage::Japanese:
            return "Japanese";
        case SystemLanguage::Korean:
            return "Korean";
        case SystemLanguage::Unknown:
            // Leaves the switch for the shared return, which also covers a value outside the
            // enumerators.
            break;
    }
    return "Unknown";
}

SystemLanguage LanguageFromLocale(std::string_view language, std::string_view country) {
    // Applies to languages the enum knows too: "fr" gives English here, but French in
    // ParseLanguageCode.
    if (Lower(language) != "zh") return SystemLanguage::English;
    if (country.empty()) return SystemLanguage::Chinese;
    return IsTraditionalRegion(country) ? SystemLanguage::ChineseTraditional
                                        : SystemLanguage::ChineseSimplified;
}

std::optional<SystemLanguage> ParseLanguageCode(std::string_view code) {
    std::string lower = Lower(code);
    std::replace(lower.begin(), lower.end(), '_', '-');
    // Both views point into lower, which has to stay alive and unchanged from here on. "zh_TW" has
    // become "zh-tw" and splits into "zh" and "tw"; without a hyphen the whole text is the
    // language.
    std::string_view language = std::string_view(lower).substr(0, lower.find('-'));
    std::string_view region = lower.find('-') == std::string::npos
                                  ? std::string_view()
                                  : std::string_view(lower).substr(lower.find('-') + 1);
    if (language == "zh") {
        if (region.empty()) return SystemLanguage::Chinese;
        if (IsTraditionalRegion(region)) return SystemLanguage::ChineseTraditional;
        if (region == "hans" || region == "cn" || region == "sg") return SystemLanguage::ChineseSimplified;
        // An unrecognised Chinese region gives none, whereas LanguageFromLocale takes it as
        // Simplified.
        return std::nullopt;
    }
    // The region plays no part here: "fr-CA" gives French.
    for (const auto& [prefix, value] : kOtherLanguages)
        if (language == prefix) return value;
    return std::nullopt;
}

}  // namespace rt
