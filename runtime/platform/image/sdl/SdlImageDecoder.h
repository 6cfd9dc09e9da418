#pragma once
#include "runtime/render/ImageDecoder.h"

namespace rt {

// The image decoding driver of SDL_image: PNGs (and whatever else it reads) into SDL surfaces, the
// pixels SDL's drawing driver makes textures of (SpriteSurfaces.h).
class SdlImageDecoder : public ImageDecoder {
public:
    Result<Picture> Decode(const std::string& bytes) override;
};

}  // namespace rt
