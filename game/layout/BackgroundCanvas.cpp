#include "game/layout/BackgroundCanvas.h"

#include "runtime/resources/ComponentClass.h"

namespace {
const rt::ComponentClass<BackgroundCanvas> kBackgroundCanvas("BackgroundCanvas", [](auto& c) {
    c.Field("bottom", &BackgroundCanvas::bottom);
    c.Field("prewarmAnchor", &BackgroundCanvas::prewarmAnchor);
});
}  // namespace

void BackgroundCanvas::Init() {
    instance = this;
    AdaptiveCanvas::Init();
}
