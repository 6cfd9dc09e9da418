#include "runtime/ui/Material.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "runtime/core/Log.h"
#include "runtime/platform/SpriteSurfaces.h"
#include "runtime/render/Sprite.h"
#include "runtime/resources/JsonFile.h"
#include "runtime/resources/Resources.h"

namespace rt {
namespace {

constexpr const char* kBrightness = "brightness";

float TowardsWhite(float channel, float amount) { return channel + (1 - channel) * amount; }

// The sprite's picture decoded again from its resource, at its own pixel size.
SDL_Surface* DecodeAgain(const Sprite& sprite) {
    const auto file = Resources::Find(sprite.name(), Sprite::Suffixes());
    if (!file) return nullptr;
    SDL_Surface* decoded = IMG_Load(file->string().c_str());
    if (!decoded) return nullptr;
    SDL_Surface* pixels = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(decoded);
    return pixels;
}

void Brighten(SDL_Surface* surface, float amount) {
    const auto lift = [amount](Uint32 channel) {
        return static_cast<Uint32>(
            std::lround(TowardsWhite(static_cast<float>(channel) / 255, amount) * 255));
    };
    for (int y = 0; y < surface->h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < surface->w; ++x) {
            const Uint32 p = row[x];
            row[x] = (p & 0xFF000000u) | (lift((p >> 16) & 0xFF) << 16) | (lift((p >> 8) & 0xFF) << 8) |
                     lift(p & 0xFF);
        }
    }
}

}  // namespace

std::shared_ptr<Material> Material::LoadFile(const std::filesystem::path& file, const std::string& path) {
    const std::string where = "Material \"" + path + "\" (" + file.string() + ")";
    const auto json = ReadJsonFile(file);
    if (!json.is_object()) {
        Log::Error(where + ": not a JSON object");
        return nullptr;
    }
    auto material = std::make_shared<Material>(path);
    const auto floats = json.find("floats");
    if (floats == json.end()) return material;
    if (!floats->is_object()) {
        Log::Error(where + ": \"floats\" must be an object of named numbers");
        return material;
    }
    for (const auto& [key, value] : floats->items()) {
        if (value.is_number())
            material->SetFloat(key, value.get<float>());
        else
            Log::Error(where + ": float \"" + key + "\" is not a number");
    }
    return material;
}

std::shared_ptr<Material> Material::Load(std::string_view path) {
    auto material = Resources::Load<Material>(path);
    if (!material) Log::Error("Missing material \"" + std::string(path) + "\"");
    return material;
}

Material::Material(std::string name) : _name(std::move(name)) {}

float Material::GetFloat(const std::string& key) const {
    auto found = _floats.find(key);
    return found == _floats.end() ? 0 : found->second;
}

void Material::SetFloat(const std::string& key, float value) {
    _floats[key] = value;
    if (key == kBrightness) _sprites.clear();
}

float Material::brightness() const { return std::clamp(GetFloat(kBrightness), 0.0f, 1.0f); }

Color Material::Apply(Color color) const {
    const float amount = brightness();
    return {TowardsWhite(color.r, amount), TowardsWhite(color.g, amount), TowardsWhite(color.b, amount),
            color.a};
}

std::shared_ptr<const Sprite> Material::Apply(const std::shared_ptr<const Sprite>& sprite) const {
    const float amount = brightness();
    if (!sprite || amount <= 0) return sprite;
    std::erase_if(_sprites, [](const auto& entry) { return entry.second.source.expired(); });
    if (auto found = _sprites.find(sprite->id()); found != _sprites.end()) return found->second.result;
    std::shared_ptr<const Sprite> result = sprite;
    if (SDL_Surface* pixels = DecodeAgain(*sprite)) {
        Brighten(pixels, amount);
        Sprite::Settings settings{sprite->pivot(), sprite->border(), sprite->pixelsPerUnit()};
        // Decoded at its own size, the copy keeps the sprite's size in pixels and in the world.
        settings.pixelsPerUnit *= static_cast<float>(pixels->w) / sprite->pixelSize().x;
        if (auto copy = SpriteSurfaces::FromSurface(pixels, settings, sprite->name() + " (" + _name + ")"))
            result = copy;
    }
    _sprites[sprite->id()] = {sprite, result};
    return result;
}

}  // namespace rt
