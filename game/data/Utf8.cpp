#include "game/data/Utf8.h"

#include <stdexcept>

namespace Vantora {

namespace {

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

size_t ExpectedLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 1;
}

}  // namespace

size_t Utf8::SequenceLength(std::string_view text, size_t offset) {
    size_t expected = ExpectedLength(static_cast<unsigned char>(text[offset]));
    if (offset + expected > text.size()) return 1;
    for (size_t i = 1; i < expected; ++i) {
        if (!IsContinuation(static_cast<unsigned char>(text[offset + i]))) return 1;
    }
    return expected;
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

std::string Utf8::Encode(char32_t character) {
    if (character > 0x10FFFF || (character >= 0xD800 && character <= 0xDFFF)) character = 0xFFFD;
    std::string bytes;
    auto put = [&](char32_t bits) { bytes.push_back(static_cast<char>(bits)); };
    if (character < 0x80) {
        put(character);
    } else if (character < 0x800) {
        put(0xC0 | (character >> 6));
        put(0x80 | (character & 0x3F));
    } else if (character < 0x10000) {
        put(0xE0 | (character >> 12));
        put(0x80 | ((character >> 6) & 0x3F));
        put(0x80 | (character & 0x3F));
    } else {
        put(0xF0 | (character >> 18));
        put(0x80 | ((character >> 12) & 0x3F));
        put(0x80 | ((character >> 6) & 0x3F));
        put(0x80 | (character & 0x3F));
    }
    return bytes;
}

}  // namespace Vantora
