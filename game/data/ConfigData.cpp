/*
 * Fills a record's id and turns raw attribute text into typed values. Every typed read first goes
 * through GetString and then hands the text to StringUtil, so the handling of an absent attribute
 * is decided in one place. The line break helpers are built on ReplaceAll, which ConfigWord also
 * uses.
 */
#include "game/data/ConfigData.h"

#include <nlohmann/json.hpp>

#include "game/data/JsonUtil.h"

namespace Vantora {

void ConfigData::Init(const rt::XmlDocument::Element& xml) { setId(GetString(xml, "id")); }

// An "id" that is not a string, such as the number 7, is logged by JsonUtil and leaves the id
// empty.
void ConfigData::Init(const nlohmann::json& json) { setId(JsonUtil::GetString(json, "id", "")); }

std::string ConfigData::GetString(const rt::XmlDocument::Element& xml, std::string_view key) {
    return xml.AttributeOr(key);
}

bool ConfigData::GetBool(const rt::XmlDocument::Element& xml, std::string_view key) {
    return StringUtil::ToBool(GetString(xml, key));
}

int32_t ConfigData::GetInt(const rt::XmlDocument::Element& xml, std::string_view key) {
    return StringUtil::ToInt(GetString(xml, key));
}

int64_t ConfigData::GetLong(const rt::XmlDocument::Element& xml, std::string_view key) {
    return StringUtil::ToLong(GetString(xml, key));
}

float ConfigData::GetFloat(const rt::XmlDocument::Element& xml, std::string_view key) {
    return StringUtil::ToFloat(GetString(xml, key));
}

double ConfigData::GetDouble(const rt::XmlDocument::Element& xml, std::string_view key) {
    return StringUtil::ToDouble(GetString(xml, key));
}

float ConfigData::GetPercent(const rt::XmlDocument::Element& xml, std::string_view key) {
    std::string value = GetString(xml, key);
    if (value.find('%') == std::string::npos) return StringUtil::ToFloat(value);
    // The sign becomes a space, so "50%" is parsed as "50 " and then divided by 100.
    return StringUtil::ToFloat(ReplaceAll(value, "%", " ")) / 100;
}

std::vector<std::string> ConfigData::GetSplit(const rt::XmlDocument::Element& xml, std::string_view key,
                                              char32_t c) {
    return StringUtil::Split(GetString(xml, key), c);
}

std::vector<int> ConfigData::GetSplitInt(const rt::XmlDocument::Element& xml, std::string_view key,
                                         char32_t c) {
    return StringUtil::SplitToInt(GetString(xml, key), c);
}

std::vector<float> ConfigData::GetSplitFloat(const rt::XmlDocument::Element& xml, std::string_view key,
                                             char32_t c) {
    return StringUtil::SplitToFloat(GetString(xml, key), c);
}

std::vector<std::string> ConfigData::SplitLineBreak(std::string_view value) {
    // Encoded breaks become real ones first, so one split handles a text that mixes both forms.
    return StringUtil::Split(ReplaceAll(value, EXCEL_NEWLINE, "\n"), U'\n');
}

std::string ConfigData::ReplaceLineBreak(std::string_view value, std::string_view replace) {
    // The inner call brings both forms of break to "\n", so the outer one has a single form to
    // replace.
    return ReplaceAll(ReplaceAll(value, EXCEL_NEWLINE, "\n"), "\n", replace);
}

bool ConfigData::HasAttribute(const rt::XmlDocument::Element& xml, std::string_view key) {
    return xml.HasAttribute(key);
}

std::string ConfigData::ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
    // An empty pattern matches at every position without advancing `start`, so the loop below
    // would never end.
    if (from.empty()) return std::string(text);
    std::string result;
    size_t start = 0;
    // The search resumes after the match in the source text, so inserted text is never searched
    // again: replacing "aa" with "b" in "aaa" gives "ba".
    for (size_t at; (at = text.find(from, start)) != std::string_view::npos; start = at + from.size()) {
        result.append(text.substr(start, at - start));
        result.append(to);
    }
    result.append(text.substr(start));
    return result;
}

}  // namespace Vantora
