#pragma once
#include <array>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "game/data/EnumHelper.h"
#include "runtime/core/Color.h"

namespace Vantora {

// Text helpers. Texts are UTF-8 and a character is a code point. Parsing is locale-free over the whole
// trimmed text; a text that does not parse, or overflows, gives 0 (false).
// Date-times are std::chrono::sys_seconds holding the wall-clock fields as written, with no time zone.
class StringUtil {
public:
    // Characters a text field refuses to take.
    static constexpr std::array<char32_t, 3> InputValidateCharList{U'`', U'&', U'\\'};

    // True for a null or empty text.
    static bool Empty(const char* str);
    static bool Empty(std::string_view str);
    // Whether any of `keys` occurs in `origin`.
    static bool Contains(std::string_view origin, const std::vector<std::string>& keys);

    // Empty parts are kept; an empty text has no parts at all.
    static std::vector<std::string> Split(std::string_view str, char32_t c);
    static std::vector<int> SplitToInt(std::string_view str, char32_t c);
    static std::vector<float> SplitToFloat(std::string_view str, char32_t c);
    // Codes that no value has become the zero value.
    template <TabledEnum E>
    static std::vector<E> SplitToEnum(std::string_view str, char32_t c) {
        std::vector<E> values;
        for (const std::string& part : Split(str, c))
            values.push_back(EnumHelper<E>::GetEnumByCode(ToInt(part)));
        return values;
    }

    static int32_t ToInt(std::string_view str);
    static uint32_t ToUint(std::string_view str);
    static int64_t ToLong(std::string_view str);
    static float ToFloat(std::string_view str);
    static double ToDouble(std::string_view str);
    // "true" or "false" in any letter case, otherwise whether the text is an int above 0.
    static bool ToBool(std::string_view str);

    // The last `count` characters of sixteen zeros followed by `str`; std::out_of_range when `count`
    // is negative or longer than that.
    static std::string FillZero(std::string_view str, int count);
    static std::string FillZero(int value, int count);

    // Numbers in their shortest exact form, enums by name, bools as True and False, an absent
    // optional or null text as nothing.
    template <typename T>
    static std::string Join(const std::vector<T>& list, std::string_view separator) {
        std::string joined;
        for (size_t i = 0; i < list.size(); ++i) {
            if (i > 0) joined += separator;
            joined += ToText(list[i]);
        }
        return joined;
    }

    // A text field's filter: the added character, or 0 to refuse it.
    static char32_t InputValidateHandler(std::string_view input, int charIndex, char32_t addedChar);

    // "yyyy-MM-dd HH:mm:ss".
    static std::string ToDateTimeString(std::chrono::sys_seconds dateTime);
    // Reads "yyyy-MM-dd HH:mm:ss" and its common variants: a date alone, '/' between the date's
    // parts, 'T' before the time, one-digit fields, no seconds, a fraction of a second (dropped).
    // Anything else, or a date or time that does not exist, is logged and gives `defaultDateTime`.
    static std::chrono::sys_seconds ToDateTime(std::string_view value,
                                               std::chrono::sys_seconds defaultDateTime);

    // "RRGGBB" or "RRGGBBAA" in hexadecimal; a damaged text is logged and the components read
    // before the damage are kept, the rest stay 1.
    static rt::Color ToColor(std::string_view value);

    // Characters, counting every one outside ASCII, and every question mark, twice.
    static int GetByteLength(std::string_view value);

private:
    template <typename T>
    static std::string ToText(const T& value) {
        if constexpr (std::is_convertible_v<const T&, std::string_view>) {
            if constexpr (std::is_pointer_v<T>) {
                if (value == nullptr) return {};
            }
            return std::string(std::string_view(value));
        } else if constexpr (std::is_same_v<T, bool>) {
            return value ? "True" : "False";
        } else if constexpr (std::is_arithmetic_v<T>) {
            std::array<char, 64> buffer{};
            auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value).ptr;
            return std::string(buffer.data(), end);
        } else if constexpr (TabledEnum<T>) {
            std::string_view name = EnumHelper<T>::GetEnumName(value);
            return name.empty() ? ToText(EnumHelper<T>::Code(value)) : std::string(name);
        } else if constexpr (std::is_enum_v<T>) {
            return ToText(static_cast<std::underlying_type_t<T>>(value));
        } else {
            static_assert(std::is_same_v<T, std::optional<typename T::value_type>>,
                          "Join needs a text for T");
            return value ? ToText(*value) : std::string{};
        }
    }
};

}  // namespace Vantora
