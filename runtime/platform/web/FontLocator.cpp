#include "runtime/platform/FontLocator.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>
#include <vector>

#include "runtime/core/Log.h"
#include "runtime/resources/JsonFile.h"

namespace rt {
namespace {

// The browser has no fontconfig: the build packs the fonts with a table of their families and styles.
const std::filesystem::path kFontFolder = "/fonts";

struct PackedFace {
    std::string family;
    std::string style;
    FontLocator::Face face;
};

bool SameName(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

const std::vector<PackedFace>& PackedFaces() {
    static const std::vector<PackedFace> faces = [] {
        std::vector<PackedFace> read;
        const auto table = ReadJsonFile(kFontFolder / "fonts.json");
        if (!table.is_array()) {
            Log::Error("The packed font table " + (kFontFolder / "fonts.json").string() +
                       " is not a JSON list");
            return read;
        }
        for (const auto& entry : table) {
            if (!entry.is_object() || !entry.value("family", nlohmann::json()).is_string() ||
                !entry.value("file", nlohmann::json()).is_string())
                continue;
            read.push_back({entry["family"],
                            entry.value("style", ""),
                            {kFontFolder / entry["file"].get<std::string>(), entry.value("index", 0)}});
        }
        return read;
    }();
    return faces;
}

// A fontconfig pattern's family and style: "Noto Sans CJK SC:style=Bold".
std::pair<std::string, std::string> FamilyAndStyle(const std::string& pattern) {
    const size_t colon = pattern.find(':');
    std::string family = pattern.substr(0, colon);
    std::string style;
    for (size_t at = colon; at != std::string::npos && at < pattern.size();) {
        const size_t next = pattern.find(':', at + 1);
        const std::string property = pattern.substr(at + 1, next == std::string::npos ? next : next - at - 1);
        if (property.rfind("style=", 0) == 0) style = property.substr(6);
        at = next;
    }
    return {family, style};
}

// The pattern's face first, then the others in the table's order (as fontconfig sorts its fallbacks).
std::vector<const PackedFace*> Candidates(const std::string& pattern) {
    const auto [patternFamily, patternStyle] = FamilyAndStyle(pattern);
    const std::string family = patternFamily, style = patternStyle;
    std::vector<const PackedFace*> order;
    for (const PackedFace& face : PackedFaces()) order.push_back(&face);
    auto rank = [&](const PackedFace* face) {
        if (!SameName(face->family, family)) return 2;
        return style.empty() || SameName(face->style, style) ? 0 : 1;
    };
    std::stable_sort(order.begin(), order.end(),
                     [&](const PackedFace* a, const PackedFace* b) { return rank(a) < rank(b); });
    return order;
}

bool HasCharacter(const FontLocator::Face& face, char32_t character) {
    if (!TTF_WasInit() && TTF_Init() != 0) return false;
    TTF_Font* font = TTF_OpenFontIndex(face.file.string().c_str(), 16, face.index);
    if (!font) return false;
    const bool has = TTF_GlyphIsProvided32(font, character) != 0;
    TTF_CloseFont(font);
    return has;
}

}  // namespace

std::optional<FontLocator::Face> FontLocator::ResolveFace(const std::string& fontconfigPattern) {
    if (fontconfigPattern.empty()) return std::nullopt;
    const auto candidates = Candidates(fontconfigPattern);
    if (candidates.empty()) return std::nullopt;
    return candidates.front()->face;
}

std::optional<FontLocator::Face> FontLocator::ResolveFaceCovering(const std::string& fontconfigPattern,
                                                                  char32_t character) {
    if (fontconfigPattern.empty()) return std::nullopt;
    for (const PackedFace* candidate : Candidates(fontconfigPattern))
        if (HasCharacter(candidate->face, character)) return candidate->face;
    return std::nullopt;
}

}  // namespace rt
