#pragma once
#include <memory>
#include <string>

#include "runtime/ui/TextRasterDriver.h"

namespace rt {

// Opens no face: every text measures 0 pixels and renders nothing, as a font whose face does not open.
// For hosts that lay out no text; a host whose layout depends on texts' sizes keeps the real raster.
class NullTextRaster : public TextRasterDriver {
public:
    std::unique_ptr<FontRaster> Open(const std::string& name, const std::string& pattern,
                                     const FontLocator::Face& face) override;
};

}  // namespace rt
