#pragma once
#include <memory>

#include "runtime/ui/Graphic.h"

namespace rt {

class Sprite;

// A sprite stretched over its rectangle, or kept at its border when sliced; without a sprite, a solid
// rectangle in its color.
class Image : public Graphic {
public:
    enum class Type { Simple = 0, Sliced = 1 };

    std::shared_ptr<Sprite> sprite;
    // "imageType" in templates, where "type" names the component.
    Type type = Type::Simple;
    // Keeps the sprite's aspect inside the rectangle (simple images only).
    bool preserveAspect = false;
    // Sliced borders are drawn this many times thinner.
    float pixelsPerUnitMultiplier = 1;

    // The rectangle's size becomes the sprite's own size in canvas units.
    void SetNativeSize();

    void AddDrawItems(const CanvasElement& element, DrawList& list) override;

private:
    // Canvas units per sprite pixel on that canvas.
    float UnitsPerSpritePixel(const Canvas* on) const;
};

}  // namespace rt
