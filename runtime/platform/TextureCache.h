#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;

namespace rt {

class Sprite;

// One renderer's textures of the sprites it has drawn. A texture is made the first time a sprite is
// drawn and again only when the raster scale of an SVG changes (a new screen size); textures of sprites
// that are gone are dropped from time to time.
class TextureCache {
public:
    struct Texture {
        SDL_Texture* texture = nullptr;  // null when the renderer refused it (logged once)
        int width = 0;
        int height = 0;
    };

    explicit TextureCache(SDL_Renderer* renderer);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // rasterScale: output pixels per sprite pixel, used by SVGs.
    const Texture& Get(const Sprite& sprite, float rasterScale);
    // A white pixel for solid quads.
    const Texture& white() const { return _white; }
    size_t size() const { return _entries.size(); }

private:
    struct Entry {
        std::weak_ptr<const Sprite> sprite;
        Texture texture;
        float scale = 0;
    };
    Texture Make(const Sprite& sprite, float rasterScale);
    void DropExpired();

    SDL_Renderer* _renderer;
    std::unordered_map<uint64_t, Entry> _entries;
    size_t _dropAt = 64;
    Texture _white;
};

}  // namespace rt
