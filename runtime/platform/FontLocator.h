#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace rt {

// Finds an installed font file for a fontconfig pattern such as "Noto Sans CJK SC:style=Bold".
class FontLocator {
public:
    // A face inside a font file: collections (.ttc) hold several, so the index matters.
    struct Face {
        std::filesystem::path file;
        int index = 0;
    };

    // The best installed match, or none when the pattern does not parse or nothing matches.
    static std::optional<Face> ResolveFace(const std::string& fontconfigPattern);
    static std::optional<std::filesystem::path> Resolve(const std::string& fontconfigPattern);
    // The best installed match that has the character, or none when no installed face has it.
    static std::optional<Face> ResolveFaceCovering(const std::string& fontconfigPattern, char32_t character);
};

}  // namespace rt
