#pragma once
#include <string>
#include <string_view>
#include <vector>

typedef struct _TTF_Font TTF_Font;
struct SDL_Surface;

namespace rt {

// Lays a text out in lines and renders its glyphs, in output pixels.
class TextLayout {
public:
    // Splits at line feeds, then wraps each paragraph to the width: at spaces, or between Chinese
    // characters (never before closing punctuation), or inside a word too long for a line of its own.
    // A width of 0 or less does not wrap.
    static std::vector<std::string> BreakLines(TTF_Font* font, std::string_view text, float wrapWidth);
    // Pixels from one line's top to the next.
    static int LineStep(TTF_Font* font, float lineSpacing);
    // The height of that many lines.
    static int BlockHeight(TTF_Font* font, int lineCount, float lineSpacing);
    // White glyphs on a transparent surface as wide as the widest line; each line placed by alignment
    // (0 left, 0.5 centre, 1 right). Null when no line has a glyph to draw.
    static SDL_Surface* Render(TTF_Font* font, const std::vector<std::string>& lines, float alignment,
                               float lineSpacing);
};

}  // namespace rt
