#include "runtime/core/FloatText.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace rt {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool StartsWithWord(const char* at, const char* last, const char* word) {
    for (; *word; ++word, ++at)
        if (at == last || std::tolower(static_cast<unsigned char>(*at)) != *word) return false;
    return true;
}

// How much of [first, last) from_chars would read as a number: strtod alone reads more (spaces, a plus,
// hexadecimal). The program never leaves the C locale, so strtod's decimal point is '.'.
const char* NumberEnd(const char* first, const char* last) {
    const char* at = first;
    if (at != last && *at == '-') ++at;
    if (StartsWithWord(at, last, "infinity")) return at + 8;
    if (StartsWithWord(at, last, "inf") || StartsWithWord(at, last, "nan")) return at + 3;
    const char* digits = at;
    while (at != last && IsDigit(*at)) ++at;
    if (at != last && *at == '.') {
        ++at;
        while (at != last && IsDigit(*at)) ++at;
    }
    if (at - digits == 0 || (at - digits == 1 && *digits == '.')) return first;
    if (at != last && (*at == 'e' || *at == 'E')) {
        const char* exponent = at + 1;
        if (exponent != last && (*exponent == '-' || *exponent == '+')) ++exponent;
        if (exponent != last && IsDigit(*exponent)) {
            at = exponent;
            while (at != last && IsDigit(*at)) ++at;
        }
    }
    return at;
}

template <class Float, class Convert>
std::from_chars_result Read(const char* first, const char* last, Float& value, Convert convert) {
    const char* end = NumberEnd(first, last);
    if (end == first) return {first, std::errc::invalid_argument};
    std::string text(first, end);
    errno = 0;
    char* stop = nullptr;
    const Float read = convert(text.c_str(), &stop);
    if (errno == ERANGE) return {end, std::errc::result_out_of_range};
    value = read;
    return {first + (stop - text.c_str()), std::errc()};
}

}  // namespace

std::from_chars_result FromChars(const char* first, const char* last, float& value) {
    return Read(first, last, value, [](const char* text, char** stop) { return std::strtof(text, stop); });
}

std::from_chars_result FromChars(const char* first, const char* last, double& value) {
    return Read(first, last, value, [](const char* text, char** stop) { return std::strtod(text, stop); });
}

std::string ShortestText(float value) {
    // The correctly rounded text with the fewest digits that reads back is the shortest one.
    char text[32];
    for (int digits = 1;; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
        if (digits >= 9 || std::strtof(text, nullptr) == value || std::isnan(value)) return text;
    }
}

}  // namespace rt
