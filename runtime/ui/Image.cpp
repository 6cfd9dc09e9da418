#include "runtime/ui/Image.h"

#include <algorithm>

#include "runtime/core/RectTransform.h"
#include "runtime/render/DrawList.h"
#include "runtime/render/Sprite.h"
#include "runtime/resources/ComponentClass.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/CanvasElement.h"
#include "runtime/ui/Material.h"

namespace rt {
namespace {

const ComponentClass<Image> kImageClass("Image", [](auto& c) {
    c.Inherit("Graphic");
    c.Field("sprite", &Image::sprite);
    c.Field("imageType", &Image::type);
    c.Field("preserveAspect", &Image::preserveAspect);
    c.Field("pixelsPerUnitMultiplier", &Image::pixelsPerUnitMultiplier);
});

// The largest rectangle of the sprite's aspect inside r, centred on the same pivot point.
Rect FitAspect(Rect r, Vector2 spriteSize, Vector2 pivot) {
    if (spriteSize.x <= 0 || spriteSize.y <= 0 || r.width <= 0 || r.height <= 0) return r;
    const float aspect = spriteSize.x / spriteSize.y;
    Rect fitted = r;
    if (r.width / r.height > aspect) {
        fitted.width = r.height * aspect;
        fitted.x += (r.width - fitted.width) * pivot.x;
    } else {
        fitted.height = r.width / aspect;
        fitted.y += (r.height - fitted.height) * pivot.y;
    }
    return fitted;
}

}  // namespace

float Image::UnitsPerSpritePixel(const Canvas* on) const {
    const float reference = on ? on->referencePixelsPerUnit : Canvas::kDefaultReferencePixelsPerUnit;
    return sprite ? reference / sprite->pixelsPerUnit() : 1;
}

void Image::SetNativeSize() {
    RectTransform* rect = rectTransform();
    if (!sprite || !rect) return;
    const Vector2 size = sprite->pixelSize() * UnitsPerSpritePixel(canvas());
    rect->SetSizeWithCurrentAnchors(0, size.x);
    rect->SetSizeWithCurrentAnchors(1, size.y);
}

void Image::AddDrawItems(const CanvasElement& element, DrawList& list) {
    DrawItem item = BaseItem(element);
    if (sprite) {
        item.sprite = material ? material->Apply(sprite) : sprite;
        const Sprite::Border& border = sprite->border();
        const bool hasBorder = border.left > 0 || border.right > 0 || border.top > 0 || border.bottom > 0;
        item.sliced = type == Type::Sliced && hasBorder;
        item.borderScale = UnitsPerSpritePixel(element.canvas) / std::max(pixelsPerUnitMultiplier, 1e-4f);
        if (!item.sliced && preserveAspect)
            item.rect = FitAspect(item.rect, sprite->pixelSize(), rectTransform()->pivot());
    }
    list.Add(std::move(item));
}

}  // namespace rt
