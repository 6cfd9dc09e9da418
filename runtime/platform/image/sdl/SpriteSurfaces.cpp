#include "runtime/platform/image/sdl/SpriteSurfaces.h"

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

// A copy of `pixels` with each color channel moved `amount` towards white; null with SDL's error.
SDL_Surface* BrightenedCopy(SDL_Surface* pixels, float amount) {
    SDL_Surface* copy = SDL_ConvertSurfaceFormat(pixels, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!copy) return nullptr;
    const auto lift = [amount](Uint32 channel) {
        const float value = static_cast<float>(channel) / 255;
        return static_cast<Uint32>(std::lround((value + (1 - value) * amount) * 255));
    };
    for (int y = 0; y < copy->h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(copy->pixels) + y * copy->pitch);
        for (int x = 0; x < copy->w; ++x) {
            const Uint32 p = row[x];
            row[x] = (p & 0xFF000000u) | (lift((p >> 16) & 0xFF) << 16) | (lift((p >> 8) & 0xFF) << 8) |
                     lift(p & 0xFF);
        }
    }
    return copy;
}

// A texture of `pixels` as the sprite shows them.
SDL_Texture* TextureOf(const Sprite& sprite, SDL_Surface* pixels, SDL_Renderer* renderer) {
    if (sprite.brightness() <= 0) return SDL_CreateTextureFromSurface(renderer, pixels);
    SDL_Surface* brightened = BrightenedCopy(pixels, sprite.brightness());
    if (!brightened) return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, brightened);
    SDL_FreeSurface(brightened);
    return texture;
}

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
    sprite->_bitmap = std::make_shared<const Sprite::Bitmap>(surface);
    return sprite;
}

SDL_Texture* SpriteSurfaces::CreateTexture(const Sprite& sprite, SDL_Renderer* renderer, float scale) {
    if (sprite._bitmap) return TextureOf(sprite, sprite._bitmap->surface, renderer);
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
    SDL_Texture* texture = TextureOf(sprite, raster, renderer);
    SDL_FreeSurface(raster);
    return texture;
}

}  // namespace rt
