#pragma once
#include <memory>
#include <string>

#include "runtime/render/Sprite.h"

struct SDL_Surface;
struct SDL_Texture;
struct SDL_Renderer;

namespace rt {

// A bitmap sprite's pixels as SDL holds them; freed with the sprite.
struct Sprite::Bitmap {
    explicit Bitmap(SDL_Surface* pixels) : surface(pixels) {}
    ~Bitmap();
    Bitmap(const Bitmap&) = delete;
    Bitmap& operator=(const Bitmap&) = delete;

    SDL_Surface* surface;
};

// SDL's side of a sprite: made over pixels drawn in code, turned into a renderer's texture (an SVG
// rastered by SDL_image at the size drawn). Bitmaps are decoded by SdlImageDecoder.h. A driver header:
// only the runtime's own sources, its tests and benchmarks include it.
struct SpriteSurfaces {
    // A bitmap sprite over pixels made in code (rendered text, tests); takes the surface. Null (logged)
    // for a null surface.
    static std::shared_ptr<Sprite> FromSurface(SDL_Surface* surface, const Sprite::Settings& settings,
                                               std::string name);
    // A texture for the renderer. An SVG is rasterized at scale output pixels per sprite pixel, its
    // longest side capped at twice the renderer's longest side (at least 2048; logged); a bitmap keeps
    // its own pixels. Null (with SDL's error) when the renderer refuses or the scale is not a finite
    // number above 0 (logged).
    static SDL_Texture* CreateTexture(const Sprite& sprite, SDL_Renderer* renderer, float scale);
};

}  // namespace rt
