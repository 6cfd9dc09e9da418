/*
 * Gathers one entry's texts from an element's attributes and serves them by language name. A
 * language without an attribute gets no place in dict, which GetValue turns into the empty text.
 */
#include "game/data/ConfigWord.h"

#include "game/data/ConfigData.h"
#include "game/data/Language.h"

namespace Vantora {

ConfigWord::ConfigWord(std::string_view key, const rt::XmlDocument::Element& element) { Set(key, element); }

void ConfigWord::Set(std::string_view key, const rt::XmlDocument::Element& element) {
    dict.clear();
    for (rt::SystemLanguage language : languages) {
        std::string name(rt::SystemLanguageName(language));
        std::string attribute = key.empty() ? name : std::string(key) + "_" + name;
        if (auto value = element.Attribute(attribute)) {
            std::string text = ConfigData::ReplaceAll(*value, ConfigData::EXCEL_NEWLINE, "\n");
            // Ampersands come second, so "&amp;#xA;" ends as the literal text "&#xA;" and not as a
            // line break.
            dict[name] = ConfigData::ReplaceAll(text, ConfigData::EXCEL_AND, "&");
        }
    }
}

const std::string& ConfigWord::GetValue(rt::SystemLanguage language) const {
    // Static, because the returned reference must outlive the call.
    static const std::string none;
    auto found = dict.find(std::string(rt::SystemLanguageName(language)));
    return found == dict.end() ? none : found->second;
}

const std::string& ConfigWord::GetValue() const { return GetValue(Language::currentLanguage()); }

}  // namespace Vantora
