#include "runtime/platform/FontLocator.h"

#include <fontconfig/fontconfig.h>

#include <cstdlib>
#include <memory>

namespace rt {

namespace {

struct PatternDeleter {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using PatternPtr = std::unique_ptr<FcPattern, PatternDeleter>;

struct CharSetDeleter {
    void operator()(FcCharSet* set) const { FcCharSetDestroy(set); }
};
using CharSetPtr = std::unique_ptr<FcCharSet, CharSetDeleter>;

// The best installed match for the pattern as adjusted, if the match is acceptable.
template <class Adjust, class Accept>
std::optional<FontLocator::Face> Match(const std::string& fontconfigPattern, Adjust&& adjust,
                                       Accept&& accept) {
    if (fontconfigPattern.empty()) {
        return std::nullopt;
    }
    PatternPtr pattern(FcNameParse(reinterpret_cast<const FcChar8*>(fontconfigPattern.c_str())));
    if (!pattern || !adjust(pattern.get())) {
        return std::nullopt;
    }
    // Fontconfig keeps its configuration for the process; give it back at exit so leak checks stay clean.
    static const bool releasedAtExit = (std::atexit([] { FcFini(); }), true);
    (void)releasedAtExit;
    FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    PatternPtr match(FcFontMatch(nullptr, pattern.get(), &result));
    if (!match || result != FcResultMatch || !accept(match.get())) {
        return std::nullopt;
    }
    FcChar8* file = nullptr;
    if (FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch || file == nullptr) {
        return std::nullopt;
    }
    FontLocator::Face face;
    face.file = reinterpret_cast<const char*>(file);
    if (FcPatternGetInteger(match.get(), FC_INDEX, 0, &face.index) != FcResultMatch) {
        face.index = 0;
    }
    std::error_code error;
    if (!std::filesystem::is_regular_file(face.file, error)) {
        return std::nullopt;
    }
    return face;
}

}  // namespace

std::optional<FontLocator::Face> FontLocator::ResolveFace(const std::string& fontconfigPattern) {
    const auto asIs = [](FcPattern*) { return true; };
    return Match(fontconfigPattern, asIs, asIs);
}

std::optional<FontLocator::Face> FontLocator::ResolveFaceCovering(const std::string& fontconfigPattern,
                                                                  char32_t character) {
    const auto wantCharacter = [character](FcPattern* pattern) {
        CharSetPtr wanted(FcCharSetCreate());
        return wanted && FcCharSetAddChar(wanted.get(), character) &&
               FcPatternAddCharSet(pattern, FC_CHARSET, wanted.get());
    };
    // The best match may still lack it when no installed face has it.
    const auto hasCharacter = [character](FcPattern* match) {
        FcCharSet* has = nullptr;
        return FcPatternGetCharSet(match, FC_CHARSET, 0, &has) == FcResultMatch &&
               FcCharSetHasChar(has, character);
    };
    return Match(fontconfigPattern, wantCharacter, hasCharacter);
}

}  // namespace rt
