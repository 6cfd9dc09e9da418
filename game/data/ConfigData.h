#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/EnumHelper.h"
#include "game/data/StringUtil.h"
#include "runtime/resources/XmlDocument.h"

namespace Vantora {

// Base of configuration records read from XML attributes or JSON objects, with typed reads of an
// element's attributes. An absent attribute reads as the empty text, so as 0, false or no parts.
class ConfigData {
public:
    // How a spreadsheet export writes a line break and an ampersand inside a decoded attribute.
    static constexpr std::string_view EXCEL_NEWLINE = "&#xA;";
    static constexpr std::string_view EXCEL_AND = "&amp;";

    virtual ~ConfigData() = default;

    const std::string& id() const { return _id; }

    // The "id" attribute.
    virtual void Init(const rt::XmlDocument::Element& xml);
    // The "id" member, or the empty text.
    virtual void Init(const nlohmann::json& json);

    static std::string GetString(const rt::XmlDocument::Element& xml, std::string_view key);
    static bool GetBool(const rt::XmlDocument::Element& xml, std::string_view key);
    static int32_t GetInt(const rt::XmlDocument::Element& xml, std::string_view key);
    static int64_t GetLong(const rt::XmlDocument::Element& xml, std::string_view key);
    static float GetFloat(const rt::XmlDocument::Element& xml, std::string_view key);
    static double GetDouble(const rt::XmlDocument::Element& xml, std::string_view key);
    // "50%" is 0.5; a text without "%" is read as it is.
    static float GetPercent(const rt::XmlDocument::Element& xml, std::string_view key);

    // The value whose code is the attribute's number.
    template <TabledEnum E>
    static E GetEnum(const rt::XmlDocument::Element& xml, std::string_view key) {
        return EnumHelper<E>::GetEnumByCode(GetInt(xml, key));
    }
    // The value whose name is the attribute's text.
    template <TabledEnum E>
    static E GetEnumByKey(const rt::XmlDocument::Element& xml, std::string_view key) {
        return EnumHelper<E>::GetEnumByKey(GetString(xml, key));
    }

    static std::vector<std::string> GetSplit(const rt::XmlDocument::Element& xml, std::string_view key,
                                             char32_t c);
    static std::vector<int> GetSplitInt(const rt::XmlDocument::Element& xml, std::string_view key,
                                        char32_t c);
    static std::vector<float> GetSplitFloat(const rt::XmlDocument::Element& xml, std::string_view key,
                                            char32_t c);
    template <TabledEnum E>
    static std::vector<E> GetSplitEnum(const rt::XmlDocument::Element& xml, std::string_view key,
                                       char32_t c) {
        return StringUtil::SplitToEnum<E>(GetString(xml, key), c);
    }

    // The lines of a text whose breaks may be written as EXCEL_NEWLINE.
    static std::vector<std::string> SplitLineBreak(std::string_view value);
    // Every line break, also one written as EXCEL_NEWLINE, replaced.
    static std::string ReplaceLineBreak(std::string_view value, std::string_view replace);

    static bool HasAttribute(const rt::XmlDocument::Element& xml, std::string_view key);

    // Every occurrence of `from` replaced, left to right.
    static std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);

protected:
    void setId(std::string value) { _id = std::move(value); }

private:
    std::string _id;
};

}  // namespace Vantora
