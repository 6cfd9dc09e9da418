#pragma once
#include "runtime/ui/Image.h"

class ImageExt {
public:
    // The rectangle's size becomes the sprite's size in pixels times `scale`; nothing without a sprite.
    static void SetSizeDelta(rt::Image* image, float scale);
};
