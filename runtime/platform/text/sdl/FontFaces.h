#pragma once
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "runtime/platform/FontLocator.h"

typedef struct _TTF_Font TTF_Font;

namespace rt {

// The opened SDL_ttf faces of one font, per pixel size, with the faces it falls back to for characters
// it lacks (Chinese in a Latin face): fontconfig names the best installed face that has the character,
// so no text is drawn as empty boxes. A driver header: only the runtime's own sources include it.
class FontFaces {
public:
    FontFaces(std::string name, std::string pattern, FontLocator::Face face);
    ~FontFaces();
    FontFaces(const FontFaces&) = delete;
    FontFaces& operator=(const FontFaces&) = delete;

    // The font's own face; null (logged once per size) when it cannot be opened.
    TTF_Font* Primary(int pixels);
    // The face that draws the character: the font's own when it has the glyph, else the first fallback
    // that has it; the font's own when none has.
    TTF_Font* Covering(char32_t character, int pixels);

private:
    TTF_Font* Open(size_t faceIndex, int pixels);
    bool Provides(size_t faceIndex, char32_t character, int pixels);

    std::string _name;
    std::string _pattern;
    // The font's own face first, then the fallbacks in the order they were needed.
    std::vector<FontLocator::Face> _faces;
    std::map<std::pair<size_t, int>, TTF_Font*> _opened;
    // Characters no installed face has: asked of fontconfig once.
    std::vector<char32_t> _uncovered;
};

}  // namespace rt
