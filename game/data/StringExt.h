#pragma once
#include <string>
#include <string_view>

// Character ranges of UTF-8 texts, both ends inclusive; indexes count code points.
class StringExt {
public:
    // std::invalid_argument when `endIndex` is before `startIndex`, std::out_of_range when the range
    // leaves the text.
    static std::string Replace(std::string_view str, int startIndex, int endIndex, std::string_view newStr);
    // The empty text when `endIndex` is before `startIndex`; std::out_of_range when the range leaves
    // the text.
    static std::string Between(std::string_view str, int startIndex, int endIndex);
};
