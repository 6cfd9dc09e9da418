#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

class Font;
class Sprite;

// Lays a text out in lines and renders its glyphs, in output pixels, in a font at a pixel size. A
// character the font lacks is measured and drawn in a face that has it, on the font's baseline.
class TextLayout {
public:
    struct RenderSettings {
        // Each line placed by alignment: 0 left, 0.5 centre, 1 right.
        float alignment = 0;
        float lineSpacing = 1;
        float pixelsPerUnit = 1;
        // For logs.
        std::string name;
    };

    // Splits at line feeds, then wraps each paragraph to the width: at spaces, or between Chinese
    // characters (never before closing punctuation), or inside a word too long for a line of its own.
    // A width of 0 or less does not wrap.
    static std::vector<std::string> BreakLines(const Font& font, int pixels, std::string_view text,
                                               float wrapWidth);
    // A line's drawn width, trailing spaces left out.
    static int Width(const Font& font, int pixels, std::string_view line);
    // Pixels from one line's top to the next.
    static int LineStep(const Font& font, int pixels, float lineSpacing);
    // The height of that many lines.
    static int BlockHeight(const Font& font, int pixels, int lineCount, float lineSpacing);
    // White glyphs on a transparent sprite as wide as the widest line, its pivot at the lower-left.
    // Null when no line has a glyph to draw or the font cannot be opened.
    static std::shared_ptr<Sprite> Render(const Font& font, int pixels, const std::vector<std::string>& lines,
                                          const RenderSettings& settings);
};

}  // namespace rt
