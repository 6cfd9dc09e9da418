#include "game/data/StringUtil.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <type_traits>

#include "game/data/Utf8.h"
#include "runtime/core/Log.h"
#include "runtime/core/ParseNumber.h"
#include "runtime/core/Result.h"

namespace Vantora {

namespace {

constexpr std::string_view zeros = "0000000000000000";

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    return text;
}

template <typename T>
T Parse(std::string_view str) {
    std::string_view text = Trim(str);
    if (text.starts_with('+')) {
        text.remove_prefix(1);
        if (text.starts_with('-')) return T{};
    }
    const std::optional<T> value = rt::ParseNumber<T>(text);
    if (!value) return T{};
    // "nan", "inf" and "infinity" are no numbers a text of the game means.
    if constexpr (std::is_floating_point_v<T>) {
        if (!std::isfinite(*value)) return T{};
    }
    return *value;
}

bool EqualsIgnoringCase(std::string_view text, std::string_view word) {
    return std::equal(text.begin(), text.end(), word.begin(), word.end(), [](char a, char b) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        return lower(a) == lower(b);
    });
}

template <typename T>
std::vector<T> SplitAndParse(std::string_view str, char32_t c) {
    std::vector<T> values;
    for (const std::string& part : StringUtil::Split(str, c)) values.push_back(Parse<T>(part));
    return values;
}

// Reads the date-time forms ToDateTime takes.
class DateTimeReader {
public:
    explicit DateTimeReader(std::string_view text) : _text(text) {}

    rt::Result<std::chrono::sys_seconds> Read() {
        using namespace std::chrono;
        int yearValue = 0, monthValue = 0, dayValue = 0;
        if (!Number(4, 4, yearValue)) return Fail("it does not begin with a four-digit year");
        char separator = _position < _text.size() ? _text[_position] : '\0';
        if (separator != '-' && separator != '/') return Fail("the year is not followed by '-' or '/'");
        ++_position;
        if (!Number(1, 2, monthValue) || !Accept(separator) || !Number(1, 2, dayValue)) {
            return Fail("the date is not yyyy-MM-dd");
        }
        int hourValue = 0, minuteValue = 0, secondValue = 0;
        if (!AtEnd()) {
            if (!Accept('T') && !AcceptSpaces()) {
                return Fail("the date is followed by something other than a time");
            }
            if (!Number(1, 2, hourValue) || !Accept(':') || !Number(1, 2, minuteValue)) {
                return Fail("the time is not HH:mm:ss");
            }
            if (Accept(':') && !Number(1, 2, secondValue)) return Fail("the seconds are missing");
            int fraction = 0;
            if (Accept('.') && !Number(1, 7, fraction)) return Fail("the fraction of a second is missing");
            if (!AtEnd()) return Fail("there is more text after the time");
        }
        year_month_day date{year{yearValue}, month{static_cast<unsigned>(monthValue)},
                            day{static_cast<unsigned>(dayValue)}};
        if (yearValue < 1 || !date.month().ok()) return Fail("the year or the month does not exist");
        if (!date.ok()) return Fail("the month has no such day");
        if (hourValue > 23 || minuteValue > 59 || secondValue > 59) return Fail("the time does not exist");
        return sys_days{date} + hours{hourValue} + minutes{minuteValue} + seconds{secondValue};
    }

private:
    bool AtEnd() const { return _position == _text.size(); }

    bool Accept(char c) {
        if (AtEnd() || _text[_position] != c) return false;
        ++_position;
        return true;
    }

    bool AcceptSpaces() {
        bool any = false;
        while (Accept(' ')) any = true;
        return any;
    }

    bool Number(size_t minDigits, size_t maxDigits, int& value) {
        size_t start = _position;
        value = 0;
        while (!AtEnd() && _position - start < maxDigits && IsDigit(_text[_position])) {
            value = value * 10 + (_text[_position++] - '0');
        }
        return _position - start >= minDigits;
    }

    static rt::Failure Fail(std::string_view reason) { return {std::string(reason)}; }

    std::string_view _text;
    size_t _position = 0;
};

std::optional<float> HexPair(std::string_view value, size_t length, size_t index) {
    if (index + 2 > length) return std::nullopt;
    std::string_view pair = Utf8::Substring(value, index, 2);
    unsigned byte = 0;
    auto [end, error] = std::from_chars(pair.data(), pair.data() + pair.size(), byte, 16);
    if (error != std::errc{} || end != pair.data() + pair.size()) return std::nullopt;
    return static_cast<float>(byte) / 255.0f;
}

}  // namespace

bool StringUtil::Empty(const char* str) { return str == nullptr || *str == '\0'; }

bool StringUtil::Empty(std::string_view str) { return str.empty(); }

bool StringUtil::Contains(std::string_view origin, const std::vector<std::string>& keys) {
    return std::any_of(keys.begin(), keys.end(),
                       [&](const std::string& key) { return origin.find(key) != origin.npos; });
}

std::vector<std::string> StringUtil::Split(std::string_view str, char32_t c) {
    std::vector<std::string> parts;
    if (str.empty()) return parts;
    // A UTF-8 sequence never starts inside another, so a byte search finds whole characters only.
    std::string separator = Utf8::Encode(c);
    size_t start = 0;
    for (size_t found = str.find(separator); found != str.npos; found = str.find(separator, start)) {
        parts.emplace_back(str.substr(start, found - start));
        start = found + separator.size();
    }
    parts.emplace_back(str.substr(start));
    return parts;
}

std::vector<int> StringUtil::SplitToInt(std::string_view str, char32_t c) {
    return SplitAndParse<int>(str, c);
}

std::vector<float> StringUtil::SplitToFloat(std::string_view str, char32_t c) {
    return SplitAndParse<float>(str, c);
}

int32_t StringUtil::ToInt(std::string_view str) { return Parse<int32_t>(str); }
uint32_t StringUtil::ToUint(std::string_view str) { return Parse<uint32_t>(str); }
int64_t StringUtil::ToLong(std::string_view str) { return Parse<int64_t>(str); }
float StringUtil::ToFloat(std::string_view str) { return Parse<float>(str); }
double StringUtil::ToDouble(std::string_view str) { return Parse<double>(str); }

bool StringUtil::ToBool(std::string_view str) {
    std::string_view text = Trim(str);
    if (EqualsIgnoringCase(text, "true")) return true;
    if (EqualsIgnoringCase(text, "false")) return false;
    return ToInt(text) > 0;
}

std::string StringUtil::FillZero(std::string_view str, int count) {
    std::string padded = std::string(zeros) + std::string(str);
    size_t length = Utf8::Length(padded);
    if (count < 0 || static_cast<size_t>(count) > length) {
        throw std::out_of_range("StringUtil::FillZero: cannot take " + std::to_string(count) +
                                " characters of sixteen zeros and \"" + std::string(str) + "\"");
    }
    return std::string(Utf8::Substring(padded, length - static_cast<size_t>(count)));
}

std::string StringUtil::FillZero(int value, int count) { return FillZero(std::to_string(value), count); }

char32_t StringUtil::InputValidateHandler(std::string_view /*input*/, int /*charIndex*/, char32_t addedChar) {
    return std::find(InputValidateCharList.begin(), InputValidateCharList.end(), addedChar) ==
                   InputValidateCharList.end()
               ? addedChar
               : 0;
}

std::string StringUtil::ToDateTimeString(std::chrono::sys_seconds dateTime) {
    using namespace std::chrono;
    sys_days date = floor<days>(dateTime);
    year_month_day calendar{date};
    hh_mm_ss time{dateTime - date};
    std::array<char, 48> buffer{};
    int length =
        std::snprintf(buffer.data(), buffer.size(), "%04d-%02u-%02u %02d:%02d:%02d",
                      static_cast<int>(calendar.year()), static_cast<unsigned>(calendar.month()),
                      static_cast<unsigned>(calendar.day()), static_cast<int>(time.hours().count()),
                      static_cast<int>(time.minutes().count()), static_cast<int>(time.seconds().count()));
    return std::string(buffer.data(), static_cast<size_t>(length));
}

std::chrono::sys_seconds StringUtil::ToDateTime(std::string_view value,
                                                std::chrono::sys_seconds defaultDateTime) {
    rt::Result<std::chrono::sys_seconds> dateTime = DateTimeReader(Trim(value)).Read();
    if (dateTime) return *dateTime;
    rt::Log::Error("StringUtil::ToDateTime: \"" + std::string(value) +
                   "\" is not a date and time: " + dateTime.error());
    return defaultDateTime;
}

rt::Color StringUtil::ToColor(std::string_view value) {
    rt::Color color = rt::Color::white();
    std::array<float*, 4> components{&color.r, &color.g, &color.b, &color.a};
    size_t length = Utf8::Length(value);
    size_t count = length > 6 ? 4 : 3;
    for (size_t i = 0; i < count; ++i) {
        std::optional<float> component = HexPair(value, length, 2 * i);
        if (!component) {
            rt::Log::Error("StringUtil::ToColor: \"" + std::string(value) + "\" has no hexadecimal pair at " +
                           std::to_string(2 * i));
            break;
        }
        *components[i] = *component;
    }
    return color;
}

int StringUtil::GetByteLength(std::string_view value) {
    int length = 0;
    for (size_t offset = 0; offset < value.size();) {
        size_t bytes = Utf8::SequenceLength(value, offset);
        bool plainAscii =
            bytes == 1 && static_cast<unsigned char>(value[offset]) < 0x80 && value[offset] != '?';
        length += plainAscii ? 1 : 2;
        offset += bytes;
    }
    return length;
}

}  // namespace Vantora
