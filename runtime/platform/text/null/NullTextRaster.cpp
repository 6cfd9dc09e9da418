#include "runtime/platform/text/null/NullTextRaster.h"

namespace rt {
namespace {

class NullFontRaster : public FontRaster {
public:
    bool Opens(int) override { return false; }
    int Width(int, std::string_view) override { return 0; }
    int LineSkip(int) override { return 0; }
    int Height(int) override { return 0; }
    std::shared_ptr<Sprite> Render(int, const std::vector<std::string_view>&, const Block&,
                                   const Sprite::Settings&, std::string) override {
        return nullptr;
    }
};

}  // namespace

std::unique_ptr<FontRaster> NullTextRaster::Open(const std::string&, const std::string&,
                                                 const FontLocator::Face&) {
    return std::make_unique<NullFontRaster>();
}

}  // namespace rt
