#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace Vantora {

// Code-point arithmetic on UTF-8 text, so text helpers never cut a character in two. Characters are
// read by the runtime's decoder (rt::Utf8): a byte that starts no well-formed sequence counts as one
// character of its own.
class Utf8 {
public:
    // Bytes of the character starting at byte `offset`.
    static size_t SequenceLength(std::string_view text, size_t offset);
    static size_t Length(std::string_view text);
    // `count` characters from character `index`; std::out_of_range when they run past the end.
    static std::string_view Substring(std::string_view text, size_t index, size_t count);
    static std::string_view Substring(std::string_view text, size_t index);
    // Characters outside Unicode become U+FFFD.
    static std::string Encode(char32_t character);

private:
    // The byte offset of character `index`, or npos when the text is shorter.
    static size_t Offset(std::string_view text, size_t index, size_t from = 0);
};

}  // namespace Vantora
