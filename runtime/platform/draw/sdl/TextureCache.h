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

    // rasterScale: output pixels per sprite pixel at the sprite's own size on this screen, used by
    // SVGs; drawnScale: output pixels per sprite pixel as it is drawn now. An SVG drawn larger than its
    // own size is rasterized at the size drawn (in quarter-octave steps, so a growing sprite is not
    // rasterized every frame), and that raster is kept for smaller draws until rasterScale changes.
    const Texture& Get(const Sprite& sprite, float rasterScale, float drawnScale = 0);
    // The scale an SVG drawn at drawnScale is rasterized at: rasterScale, or the next quarter octave
    // above it that reaches drawnScale.
    static float StepFor(float rasterScale, float drawnScale);
    // A white pixel for solid quads.
    const Texture& white() const { return _white; }
    size_t size() const { return _entries.size(); }

private:
    struct Entry {
        std::weak_ptr<const Sprite> sprite;
        Texture texture;
        float base = 0;   // the rasterScale it was made for
        float scale = 0;  // what it was rasterized at
    };
    Texture Make(const Sprite& sprite, float rasterScale);
    void DropExpired();

    SDL_Renderer* _renderer;
    std::unordered_map<uint64_t, Entry> _entries;
    size_t _dropAt = 64;
    Texture _white;
};

}  // namespace rt
