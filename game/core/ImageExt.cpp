#include "game/core/ImageExt.h"

#include "runtime/core/RectTransform.h"
#include "runtime/render/Sprite.h"

void ImageExt::SetSizeDelta(rt::Image* image, float scale) {
    rt::RectTransform* rect = image->rectTransform();
    if (!image->sprite || !rect) return;
    rect->setSizeDelta(image->sprite->pixelSize() * scale);
}
