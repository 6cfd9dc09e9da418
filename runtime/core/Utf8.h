#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace rt {

// The one UTF-8 decoder of the runtime and the game. Only well-formed sequences are characters (their
// continuation bytes checked, no overlong forms, no surrogates, nothing past U+10FFFF); any other byte
// is a character of its own, read as U+FFFD, so text is never cut inside a character.
class Utf8 {
public:
    struct CodePoint {
        char32_t value;
        size_t length;  // bytes, at least 1
    };

    // The character starting at byte `offset`, which must be inside the text.
    static CodePoint Decode(std::string_view text, size_t offset);
    static size_t SequenceLength(std::string_view text, size_t offset) { return Decode(text, offset).length; }
    // Characters outside Unicode become U+FFFD.
    static std::string Encode(char32_t character);
};

}  // namespace rt
