#include "runtime/platform/text/sdl/FontFaces.h"

#include <SDL_ttf.h>

#include <algorithm>

#include "runtime/core/Log.h"

namespace rt {

FontFaces::FontFaces(std::string name, std::string pattern, FontLocator::Face face)
    : _name(std::move(name)), _pattern(std::move(pattern)), _faces{std::move(face)} {}

FontFaces::~FontFaces() {
    for (auto& [key, opened] : _opened)
        if (opened) TTF_CloseFont(opened);
}

TTF_Font* FontFaces::Open(size_t faceIndex, int pixels) {
    const auto key = std::make_pair(faceIndex, pixels);
    if (auto found = _opened.find(key); found != _opened.end()) return found->second;
    if (!TTF_WasInit() && TTF_Init() != 0) {
        Log::Error(std::string("Could not start the font renderer: ") + TTF_GetError());
        return _opened[key] = nullptr;
    }
    const FontLocator::Face& face = _faces[faceIndex];
    TTF_Font* opened = TTF_OpenFontIndex(face.file.string().c_str(), pixels, face.index);
    if (!opened)
        Log::Error("Could not open font \"" + _name + "\" (" + face.file.string() + ") at " +
                   std::to_string(pixels) + " pixels: " + TTF_GetError());
    return _opened[key] = opened;
}

TTF_Font* FontFaces::Primary(int pixels) { return Open(0, pixels); }

bool FontFaces::Provides(size_t faceIndex, char32_t character, int pixels) {
    TTF_Font* face = Open(faceIndex, pixels);
    return face && TTF_GlyphIsProvided32(face, character);
}

TTF_Font* FontFaces::Covering(char32_t character, int pixels) {
    // Control characters and spaces are the font's own business.
    if (character <= 0x20 || Provides(0, character, pixels)) return Primary(pixels);
    for (size_t i = 1; i < _faces.size(); ++i)
        if (Provides(i, character, pixels)) return Open(i, pixels);
    if (std::find(_uncovered.begin(), _uncovered.end(), character) != _uncovered.end())
        return Primary(pixels);
    if (auto fallback = FontLocator::ResolveFaceCovering(_pattern, character)) {
        const bool known = std::any_of(_faces.begin(), _faces.end(), [&](const FontLocator::Face& face) {
            return face.file == fallback->file && face.index == fallback->index;
        });
        if (!known) {
            _faces.push_back(std::move(*fallback));
            if (Provides(_faces.size() - 1, character, pixels)) return Open(_faces.size() - 1, pixels);
        }
    }
    _uncovered.push_back(character);
    return Primary(pixels);
}

}  // namespace rt
