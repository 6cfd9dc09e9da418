#include "runtime/platform/draw/sdl/TextureCache.h"

#include <SDL.h>

#include <cmath>

#include "runtime/core/Log.h"
#include "runtime/platform/image/sdl/SpriteSurfaces.h"

namespace rt {
namespace {

// Scales that are no finite number are the same only as themselves (NaN as NaN), so a refused scale is
// refused once, not every frame.
bool SameScale(float a, float b) {
    if (!std::isfinite(a) || !std::isfinite(b)) return a == b || (std::isnan(a) && std::isnan(b));
    return std::fabs(a - b) <= 1e-3f * std::max(a, b);
}

}  // namespace

TextureCache::TextureCache(SDL_Renderer* renderer) : _renderer(renderer) {
    SDL_Surface* pixel = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888);
    if (pixel) {
        SDL_FillRect(pixel, nullptr, 0xFFFFFFFFu);
        _white.texture = SDL_CreateTextureFromSurface(renderer, pixel);
        SDL_FreeSurface(pixel);
    }
    if (_white.texture) {
        SDL_SetTextureBlendMode(_white.texture, SDL_BLENDMODE_BLEND);
        _white.width = _white.height = 1;
    }
}

TextureCache::~TextureCache() {
    for (auto& [id, entry] : _entries)
        if (entry.texture.texture) SDL_DestroyTexture(entry.texture.texture);
    if (_white.texture) SDL_DestroyTexture(_white.texture);
}

float TextureCache::StepFor(float rasterScale, float drawnScale) {
    if (!std::isfinite(rasterScale) || rasterScale <= 0 || !std::isfinite(drawnScale) ||
        drawnScale <= rasterScale * 1.0001f)
        return rasterScale;
    const float quarters = std::ceil(4 * std::log2(drawnScale / rasterScale) - 1e-3f);
    return rasterScale * std::exp2(quarters / 4);
}

const TextureCache::Texture& TextureCache::Get(const Sprite& sprite, float rasterScale, float drawnScale) {
    const float wanted = StepFor(rasterScale, drawnScale);
    auto found = _entries.find(sprite.id());
    if (found != _entries.end()) {
        Entry& entry = found->second;
        if (!sprite.isVector()) return entry.texture;
        if (SameScale(entry.base, rasterScale) && (SameScale(entry.scale, wanted) || entry.scale > wanted))
            return entry.texture;
        if (entry.texture.texture) SDL_DestroyTexture(entry.texture.texture);
        entry.texture = Make(sprite, wanted);
        entry.base = rasterScale;
        entry.scale = wanted;
        return entry.texture;
    }
    if (_entries.size() >= _dropAt) DropExpired();
    Entry& entry = _entries[sprite.id()];
    entry.sprite = sprite.weak_from_this();
    entry.texture = Make(sprite, wanted);
    entry.base = rasterScale;
    entry.scale = wanted;
    return entry.texture;
}

TextureCache::Texture TextureCache::Make(const Sprite& sprite, float rasterScale) {
    Texture made;
    made.texture = SpriteSurfaces::CreateTexture(sprite, _renderer, rasterScale);
    if (!made.texture) {
        Log::Error("Could not make a texture of sprite \"" + sprite.name() + "\": " + SDL_GetError());
        return made;
    }
    SDL_SetTextureBlendMode(made.texture, SDL_BLENDMODE_BLEND);
    SDL_QueryTexture(made.texture, nullptr, nullptr, &made.width, &made.height);
    return made;
}

void TextureCache::DropExpired() {
    for (auto it = _entries.begin(); it != _entries.end();) {
        if (it->second.sprite.expired()) {
            if (it->second.texture.texture) SDL_DestroyTexture(it->second.texture.texture);
            it = _entries.erase(it);
        } else {
            ++it;
        }
    }
    _dropAt = 2 * _entries.size() + 64;
}

}  // namespace rt
