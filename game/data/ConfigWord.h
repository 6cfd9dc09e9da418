#pragma once
#include <array>
#include <string>
#include <string_view>
#include <unordered_map>

#include "runtime/core/SystemLanguage.h"
#include "runtime/resources/XmlDocument.h"

namespace Vantora {

// One entry of the language table: a text per language that its element provides.
class ConfigWord {
public:
    // The languages an entry can hold, in the order they are read.
    static constexpr std::array<rt::SystemLanguage, 3> languages{rt::SystemLanguage::English,
                                                                 rt::SystemLanguage::ChineseSimplified,
                                                                 rt::SystemLanguage::ChineseTraditional};

    // Language name to text.
    std::unordered_map<std::string, std::string> dict;

    ConfigWord(std::string_view key, const rt::XmlDocument::Element& element);

    // Reads the attribute named after each language ("English"), or key + "_" + the name when the key
    // is not empty. Texts exported from a spreadsheet come with "&#xA;" for line breaks and "&amp;"
    // for "&" even after the XML is decoded; both are turned back.
    void Set(std::string_view key, const rt::XmlDocument::Element& element);

    // The empty text when the entry has none for that language.
    const std::string& GetValue(rt::SystemLanguage language) const;
    // In Language's current language.
    const std::string& GetValue() const;
};

}  // namespace Vantora
