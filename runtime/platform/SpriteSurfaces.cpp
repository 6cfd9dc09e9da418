#include "runtime/platform/SpriteSurfaces.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "runtime/core/Log.h"

namespace rt {
namespace {

// A raster may always be this long, however small the screen (tests draw on tiny surfaces).
constexpr int kLeastRasterCap = 2048;

}  // namespace

Sprite::Bitmap::~Bitmap() { SDL_FreeSurface(surface); }

std::shared_ptr<Sprite> SpriteSurfaces::FromSurface(SDL_Surface* surface, const Sprite::Settings& settings,
                                                    std::string name) {
    if (!surface) {
        Log::Error("Sprite \"" + name + "\" made from no pixels");
        return nullptr;
    }
    std::shared_ptr<Sprite> sprite(new Sprite(
        std::move(name), {static_cast<float>(surface->w), static_cast<float>(surface->h)}, settings));
    sprite->_bitmap = std::make_unique<Sprite::Bitmap>(surface);
    return sprite;
}

SDL_Texture* SpriteSurfaces::CreateTexture(const Sprite& sprite, SDL_Renderer* renderer, float scale) {
    if (sprite._bitmap) return SDL_CreateTextureFromSurface(renderer, sprite._bitmap->surface);
    int outputWidth = 0, outputHeight = 0;
    SDL_GetRendererOutputSize(renderer, &outputWidth, &outputHeight);
    const std::optional<float> rasterScale =
        sprite.RasterScale(scale, std::max(kLeastRasterCap, 2 * std::max(outputWidth, outputHeight)));
    if (!rasterScale) {
        SDL_SetError("no raster at that scale");
        return nullptr;
    }
    int width = std::max(1, static_cast<int>(std::lround(sprite.pixelSize().x * *rasterScale)));
    SDL_RWops* stream = SDL_RWFromConstMem(sprite._svg.data(), static_cast<int>(sprite._svg.size()));
    // The height follows from the picture's own aspect.
    SDL_Surface* raster = IMG_LoadSizedSVG_RW(stream, width, 0);
    SDL_RWclose(stream);
    if (!raster) return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, raster);
    SDL_FreeSurface(raster);
    return texture;
}

}  // namespace rt
