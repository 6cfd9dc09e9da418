#pragma once
#include <memory>
#include <string>

#include "runtime/core/Result.h"
#include "runtime/render/Sprite.h"

namespace rt {

// An image decoding driver: a bitmap file's bytes become a sprite's pixels. The real one is SDL_image
// (runtime/platform/image/sdl/), the null one decodes nothing (runtime/platform/image/null/); the host
// hands the sprite pipeline its choice (runtime/platform/MediaDrivers.h). SVGs need no decoding to be
// loaded: they are rastered by the drawing driver when drawn.
class ImageDecoder {
public:
    struct Picture {
        std::shared_ptr<const Sprite::Bitmap> pixels;
        Vector2 pixelSize;
    };

    virtual ~ImageDecoder() = default;

    // A PNG's (or any bitmap's) pixels; fails when the bytes are no picture, an empty one, or the driver
    // decodes none.
    virtual Result<Picture> Decode(const std::string& bytes) = 0;
};

}  // namespace rt
