#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/Vector2.h"

namespace rt {

// A picture to draw: a PNG decoded once, or an SVG kept as text and rasterized at the size the screen
// needs. The optional "X.sprite.json" beside the file sets the pivot, the 9-slice border and the pixels
// per unit. Sizes are in the sprite's own (reference) pixels whatever the raster size.
class Sprite : public std::enable_shared_from_this<Sprite> {
public:
    struct Border {
        float left = 0, bottom = 0, right = 0, top = 0;
        bool operator==(const Border&) const = default;
    };
    struct Settings {
        Vector2 pivot{0.5f, 0.5f};  // normalized, from the lower-left corner
        Border border;              // pixels
        float pixelsPerUnit = 108;
    };

    static std::vector<std::string> Suffixes() { return {".svg", ".png"}; }
    static std::shared_ptr<Sprite> LoadFile(const std::filesystem::path& file, const std::string& path);
    // Resources::Load that logs a missing sprite.
    static std::shared_ptr<Sprite> Load(std::string_view path);
    // Sprites over pixels made in code, and their textures: runtime/platform/image/sdl/SpriteSurfaces.h.

    // The settings of a sidecar's text; each bad entry keeps its default and adds a line to `problems`.
    static Settings ParseSettings(std::string_view text, std::vector<std::string>& problems);

    ~Sprite();
    Sprite(const Sprite&) = delete;
    Sprite& operator=(const Sprite&) = delete;

    const std::string& name() const { return _name; }
    // Unique for the process's life, never reused: texture caches key on it.
    uint64_t id() const { return _id; }
    Vector2 pixelSize() const { return _pixelSize; }
    Vector2 pivot() const { return _settings.pivot; }
    const Border& border() const { return _settings.border; }
    float pixelsPerUnit() const { return _settings.pixelsPerUnit; }
    // The size in world units at scale 1.
    Vector2 size() const { return _pixelSize / _settings.pixelsPerUnit; }
    bool isVector() const { return !_svg.empty(); }
    // How far (0..1) the pixels move towards white when rastered.
    float brightness() const { return _brightness; }

    // This picture with its pixels moved `amount` towards white (clamped to 0..1) wherever it is
    // rastered, an SVG at the size drawn like any other: a new sprite of the same sizes and settings.
    std::shared_ptr<const Sprite> Brightened(float amount, std::string name) const;

    // `scale`, or less so that the raster's longest side stays within `cap` (logged); none (logged)
    // when `scale` is not a finite number above 0.
    std::optional<float> RasterScale(float scale, int cap) const;

    // The image decoder's pixels of a bitmap sprite (runtime/platform/image/sdl/SpriteSurfaces.h).
    struct Bitmap;

private:
    friend struct SpriteSurfaces;
    Sprite(std::string name, Vector2 pixelSize, const Settings& settings);

    std::string _name;
    uint64_t _id;
    Vector2 _pixelSize;
    Settings _settings;
    std::string _svg;
    std::shared_ptr<const Bitmap> _bitmap;  // shared with brightened copies
    float _brightness = 0;
};

}  // namespace rt
