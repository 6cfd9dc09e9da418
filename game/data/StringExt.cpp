#include "game/data/StringExt.h"

#include <stdexcept>

#include "game/data/Utf8.h"

namespace {

// Throws std::out_of_range for a negative start; Utf8 checks the far end.
std::string_view Range(std::string_view str, int startIndex, int endIndex) {
    if (startIndex < 0) throw std::out_of_range("StringExt: start index " + std::to_string(startIndex));
    return Vantora::Utf8::Substring(str, static_cast<size_t>(startIndex),
                                    static_cast<size_t>(endIndex - startIndex + 1));
}

}  // namespace

std::string StringExt::Replace(std::string_view str, int startIndex, int endIndex, std::string_view newStr) {
    if (endIndex < startIndex) {
        throw std::invalid_argument("StringExt::Replace: end index " + std::to_string(endIndex) +
                                    " is before start index " + std::to_string(startIndex));
    }
    std::string_view removed = Range(str, startIndex, endIndex);
    size_t begin = static_cast<size_t>(removed.data() - str.data());
    std::string replaced(str.substr(0, begin));
    replaced += newStr;
    replaced += str.substr(begin + removed.size());
    return replaced;
}

std::string StringExt::Between(std::string_view str, int startIndex, int endIndex) {
    if (endIndex < startIndex) return {};
    return std::string(Range(str, startIndex, endIndex));
}
