#include "runtime/platform/image/sdl/SdlImageDecoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include "runtime/platform/image/sdl/SpriteSurfaces.h"

namespace rt {

Result<ImageDecoder::Picture> SdlImageDecoder::Decode(const std::string& bytes) {
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* decoded = IMG_Load_RW(stream, 0);
    SDL_RWclose(stream);
    if (decoded && decoded->w > 0 && decoded->h > 0) {
        const Vector2 size{static_cast<float>(decoded->w), static_cast<float>(decoded->h)};
        return Picture{std::make_shared<const Sprite::Bitmap>(decoded), size};
    }
    Failure failure{decoded ? "empty picture" : IMG_GetError()};
    SDL_FreeSurface(decoded);
    return failure;
}

}  // namespace rt
