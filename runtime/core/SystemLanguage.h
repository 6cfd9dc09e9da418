#pragma once
#include <optional>
#include <string_view>

namespace rt {

enum class SystemLanguage {
    Unknown,
    English,
    Chinese,  // no script given
    ChineseSimplified,
    ChineseTraditional,
    French,
    German,
    Spanish,
    Italian,
    Portuguese,
    Russian,
    Japanese,
    Korean,
};

// "English", "ChineseSimplified", ...: the names the language file uses.
std::string_view SystemLanguageName(SystemLanguage language);

// A device locale as SDL reports it ("zh", "TW"). zh with TW, HK or MO is Traditional Chinese, zh with
// another region Simplified, bare zh plain Chinese; every language we do not ship reads as English.
SystemLanguage LanguageFromLocale(std::string_view language, std::string_view country);

// A --lang code: en, zh, zh-Hans, zh-Hant, zh-CN, zh-TW, fr, de, es, it, pt, ru, ja, ko. None when unknown.
std::optional<SystemLanguage> ParseLanguageCode(std::string_view code);

}  // namespace rt
