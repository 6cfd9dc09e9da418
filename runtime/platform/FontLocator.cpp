#include "runtime/platform/FontLocator.h"

namespace rt {

// The matching itself is the platform's: fontconfig on the desktop, the packed fonts in the browser.
std::optional<std::filesystem::path> FontLocator::Resolve(const std::string& fontconfigPattern) {
    auto face = ResolveFace(fontconfigPattern);
    if (!face) return std::nullopt;
    return face->file;
}

}  // namespace rt
