#include "game/data/Utf8.h"

#include <stdexcept>

#include "runtime/core/Utf8.h"

namespace Vantora {

size_t Utf8::SequenceLength(std::string_view text, size_t offset) {
    return rt::Utf8::SequenceLength(text, offset);
}

size_t Utf8::Length(std::string_view text) {
    size_t count = 0;
    for (size_t offset = 0; offset < text.size(); offset += SequenceLength(text, offset)) ++count;
    return count;
}

size_t Utf8::Offset(std::string_view text, size_t index, size_t from) {
    size_t offset = from;
    for (size_t i = 0; i < index; ++i) {
        if (offset >= text.size()) return std::string_view::npos;
        offset += SequenceLength(text, offset);
    }
    return offset;
}

std::string_view Utf8::Substring(std::string_view text, size_t index, size_t count) {
    size_t begin = Offset(text, index);
    size_t end = begin == std::string_view::npos ? begin : Offset(text, count, begin);
    if (end == std::string_view::npos) {
        throw std::out_of_range("Utf8::Substring: " + std::to_string(count) + " characters from " +
                                std::to_string(index) + " run past the end of a text of " +
                                std::to_string(Length(text)));
    }
    return text.substr(begin, end - begin);
}

std::string_view Utf8::Substring(std::string_view text, size_t index) {
    size_t length = Length(text);
    if (index > length) {
        throw std::out_of_range("Utf8::Substring: character " + std::to_string(index) +
                                " is past the end of a text of " + std::to_string(length));
    }
    return Substring(text, index, length - index);
}

std::string Utf8::Encode(char32_t character) { return rt::Utf8::Encode(character); }

}  // namespace Vantora
