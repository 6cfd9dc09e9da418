// A sprite's sidecar "X.sprite.json": whatever it holds, the settings it gives can be drawn with:
// finite, a positive pixels per unit, no negative border.
#include <cmath>
#include <string>
#include <vector>

#include "fuzz/FuzzCheck.h"
#include "runtime/render/Sprite.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const int quiet = QuietLog();
    (void)quiet;
    std::vector<std::string> problems;
    const rt::Sprite::Settings settings = rt::Sprite::ParseSettings(AsText(data, size), problems);
    const auto& border = settings.border;
    FuzzRequire(std::isfinite(settings.pivot.x) && std::isfinite(settings.pivot.y), "a finite pivot");
    FuzzRequire(std::isfinite(settings.pixelsPerUnit) && settings.pixelsPerUnit > 0,
                "positive pixels per unit");
    for (float side : {border.left, border.bottom, border.right, border.top})
        FuzzRequire(std::isfinite(side) && side >= 0, "a finite border, none negative");
    return 0;
}
