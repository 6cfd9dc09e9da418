#include "runtime/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "runtime/core/GameObject.h"
#include "runtime/resources/ComponentClass.h"
#include "runtime/ui/Canvas.h"

namespace rt {
namespace {

const ComponentClass<CanvasScaler> kCanvasScalerClass("CanvasScaler", [](auto& c) {
    c.Property("referenceResolution", &CanvasScaler::referenceResolution,
               &CanvasScaler::setReferenceResolution);
    c.Property("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight, &CanvasScaler::setMatchWidthOrHeight);
});

}  // namespace

void CanvasScaler::setReferenceResolution(Vector2 value) {
    _referenceResolution = value;
    RefreshCanvas();
}

void CanvasScaler::setMatchWidthOrHeight(float value) {
    _matchWidthOrHeight = std::clamp(value, 0.0f, 1.0f);
    RefreshCanvas();
}

float CanvasScaler::ComputeScaleFactor(int screenWidth, int screenHeight) const {
    if (screenWidth <= 0 || screenHeight <= 0 || _referenceResolution.x <= 0 || _referenceResolution.y <= 0)
        return 1;
    const float byWidth = std::log2(static_cast<float>(screenWidth) / _referenceResolution.x);
    const float byHeight = std::log2(static_cast<float>(screenHeight) / _referenceResolution.y);
    return std::exp2(byWidth + (byHeight - byWidth) * _matchWidthOrHeight);
}

void CanvasScaler::OnEnable() { RefreshCanvas(); }

void CanvasScaler::OnDisable() { RefreshCanvas(); }

void CanvasScaler::RefreshCanvas() {
    if (Canvas* canvas = GetComponent<Canvas>()) canvas->Refresh();
}

}  // namespace rt
