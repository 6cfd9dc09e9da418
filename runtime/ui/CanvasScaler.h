#pragma once
#include "runtime/core/Component.h"
#include "runtime/core/Vector2.h"

namespace rt {

// Scales a root canvas with the screen: the scale factor follows the screen's width (match 0), its
// height (match 1), or a blend of the two in between, against the reference resolution.
class CanvasScaler final : public Component {
public:
    Vector2 referenceResolution() const { return _referenceResolution; }
    void setReferenceResolution(Vector2 value);
    float matchWidthOrHeight() const { return _matchWidthOrHeight; }
    // Clamped to 0..1.
    void setMatchWidthOrHeight(float value);

    // Screen pixels per canvas unit on a screen of that size: the width and height ratios blended
    // geometrically, so that 0.5 keeps the area's scale between the two.
    float ComputeScaleFactor(int screenWidth, int screenHeight) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    void RefreshCanvas();

    Vector2 _referenceResolution{1080, 1920};
    float _matchWidthOrHeight = 0;
};

}  // namespace rt
