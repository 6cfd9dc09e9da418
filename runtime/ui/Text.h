#pragma once
#include <memory>
#include <string>

#include "runtime/core/Vector2.h"
#include "runtime/ui/Graphic.h"
#include "runtime/ui/TextAnchor.h"

namespace rt {

class Font;
class Sprite;

enum class HorizontalWrapMode { Wrap = 0, Overflow = 1 };
enum class VerticalWrapMode { Truncate = 0, Overflow = 1 };

// A string drawn in a font, placed in its rectangle by alignment. Line feeds break lines; with wrapping
// the lines also break to fit the rectangle's width. The glyphs are rendered once at the screen's
// resolution and drawn tinted by color; they are rendered again only when the string, the font, the
// size, the layout settings or the screen's scale change, never for a color or position change.
class Text : public Graphic {
public:
    std::string text;
    std::shared_ptr<Font> font;
    // In canvas units.
    int fontSize = 40;
    TextAnchor alignment = TextAnchor::UpperLeft;
    float lineSpacing = 1;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    // Truncate drops the lines that do not fit the rectangle's height.
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Overflow;

    // The rendered glyphs of the last drawing (null when nothing was drawn), and how often they were
    // rendered.
    const std::shared_ptr<const Sprite>& renderedGlyphs() const { return _glyphs; }
    int renderCount() const { return _renderCount; }
    // The drawn block of lines in canvas units, as of the last drawing.
    Vector2 renderedSize() const { return _blockSize; }
    // The block of lines the text needs in canvas units when wrapped at `wrapWidth` (0: unwrapped), at
    // its canvas's scale; zero without a font or a text.
    Vector2 PreferredSize(float wrapWidth) const;

    void AddDrawItems(const CanvasElement& element, DrawList& list) override;

private:
    struct RenderKey {
        std::string text;
        const Font* font = nullptr;
        int pixelSize = 0;
        float wrapWidth = 0;
        float maxHeight = -1;  // below 0: no truncation
        float horizontalAlignment = 0;
        float lineSpacing = 1;
        bool operator==(const RenderKey&) const = default;
    };
    void Render(const RenderKey& key, float pixelsPerUnit);

    RenderKey _rendered;
    bool _hasRendered = false;
    bool _missingFontLogged = false;
    std::shared_ptr<const Sprite> _glyphs;
    Vector2 _blockSize;
    int _renderCount = 0;
};

}  // namespace rt
