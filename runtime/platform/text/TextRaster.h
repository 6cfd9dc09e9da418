#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/render/Sprite.h"

namespace rt {

class FontFaces;

// SDL_ttf's side of text: lines measured and rastered in the faces that draw each character (the
// font's own, or a fallback that has the glyph), every run on the font's own baseline. Line breaking
// and the block's measures are the interface's (runtime/ui/TextLayout.h). A driver header.
struct TextRaster {
    struct Block {
        int height = 0;       // pixels
        int step = 0;         // pixels from one line's top to the next
        float alignment = 0;  // 0 left .. 1 right
    };

    // A line's width in pixels; 0 when it draws nothing.
    static int Width(FontFaces& faces, int pixels, std::string_view line);
    // The font's own face's line skip and height in pixels; 0 when it does not open at that size.
    static int LineSkip(FontFaces& faces, int pixels);
    static int Height(FontFaces& faces, int pixels);
    // The lines white on clear, coverage in alpha, as one bitmap sprite as wide as the widest line;
    // null when the face does not open or nothing is drawn.
    static std::shared_ptr<Sprite> Render(FontFaces& faces, int pixels,
                                          const std::vector<std::string_view>& lines, const Block& block,
                                          const Sprite::Settings& settings, std::string name);
};

}  // namespace rt
