#pragma once
#include <memory>
#include <string>

#include "runtime/platform/text/sdl/FontFaces.h"
#include "runtime/ui/TextRasterDriver.h"

namespace rt {

// SDL_ttf's side of text: a font's faces (FontFaces.h) measure and raster each run of a line in the face
// that draws it, every run on the font's own baseline.
class SdlFontRaster : public FontRaster {
public:
    SdlFontRaster(std::string name, std::string pattern, FontLocator::Face face);

    bool Opens(int pixels) override;
    int Width(int pixels, std::string_view line) override;
    int LineSkip(int pixels) override;
    int Height(int pixels) override;
    std::shared_ptr<Sprite> Render(int pixels, const std::vector<std::string_view>& lines, const Block& block,
                                   const Sprite::Settings& settings, std::string name) override;

private:
    FontFaces _faces;
};

// The text raster driver of SDL_ttf.
class SdlTextRaster : public TextRasterDriver {
public:
    std::unique_ptr<FontRaster> Open(const std::string& name, const std::string& pattern,
                                     const FontLocator::Face& face) override {
        return std::make_unique<SdlFontRaster>(name, pattern, face);
    }
};

}  // namespace rt
