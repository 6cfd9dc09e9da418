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

}  // namespace

std::optional<FontLocator::Face> FontLocator::ResolveFace(const std::string& fontconfigPattern) {
    if (fontconfigPattern.empty()) {
        return std::nullopt;
    }
    PatternPtr pattern(FcNameParse(reinterpret_cast<const FcChar8*>(fontconfigPattern.c_str())));
    if (!pattern) {
        return std::nullopt;
    }
    // Fontconfig keeps its configuration for the process; give it back at exit so leak checks stay clean.
    static const bool releasedAtExit = (std::atexit([] { FcFini(); }), true);
    (void)releasedAtExit;
    FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    PatternPtr match(FcFontMatch(nullptr, pattern.get(), &result));
    if (!match || result != FcResultMatch) {
        return std::nullopt;
    }
    FcChar8* file = nullptr;
    if (FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch || file == nullptr) {
        return std::nullopt;
    }
    Face face;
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

std::optional<std::filesystem::path> FontLocator::Resolve(const std::string& fontconfigPattern) {
    auto face = ResolveFace(fontconfigPattern);
    if (!face) {
        return std::nullopt;
    }
    return face->file;
}

}  // namespace rt
