#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/platform/FontLocator.h"
#include "runtime/render/Sprite.h"

namespace rt {

// One font's faces as a text raster driver opened them: lines measured and rastered in output pixels at
// a pixel size, each character in a face that has it, on the font's own baseline. Line breaking and the
// block's measures are the text layout's (runtime/ui/TextLayout.h).
class FontRaster {
public:
    struct Block {
        int height = 0;       // pixels
        int step = 0;         // pixels from one line's top to the next
        float alignment = 0;  // 0 left .. 1 right
    };

    virtual ~FontRaster() = default;

    // Whether the font's own face opens at that size.
    virtual bool Opens(int pixels) = 0;
    // A line's width in pixels; 0 when it draws nothing.
    virtual int Width(int pixels, std::string_view line) = 0;
    // The font's own face's line skip and height in pixels; 0 when it does not open at that size.
    virtual int LineSkip(int pixels) = 0;
    virtual int Height(int pixels) = 0;
    // The lines white on clear, coverage in alpha, as one bitmap sprite as wide as the widest line;
    // null when the face does not open or nothing is drawn.
    virtual std::shared_ptr<Sprite> Render(int pixels, const std::vector<std::string_view>& lines,
                                           const Block& block, const Sprite::Settings& settings,
                                           std::string name) = 0;
};

// A text raster driver: opens fonts' faces. The real one is SDL_ttf (runtime/platform/text/sdl/), the
// null one measures and draws nothing (runtime/platform/text/null/); the host hands the fonts its choice
// (runtime/platform/MediaDrivers.h).
class TextRasterDriver {
public:
    virtual ~TextRasterDriver() = default;

    // `name` is for logs; the face is the installed file the font's pattern resolved to.
    virtual std::unique_ptr<FontRaster> Open(const std::string& name, const std::string& pattern,
                                             const FontLocator::Face& face) = 0;
};

}  // namespace rt
