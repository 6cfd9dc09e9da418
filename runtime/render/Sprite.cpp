#include "runtime/render/Sprite.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>
#include <sstream>

#include "runtime/core/Log.h"
#include "runtime/resources/JsonFile.h"
#include "runtime/resources/Resources.h"

namespace rt {
namespace {

std::atomic<uint64_t> nextSpriteId{1};

bool EndsWith(const std::string& text, std::string_view suffix) {
    return text.size() >= suffix.size() &&
           text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

bool ReadNumbers(const nlohmann::json& value, float* out, size_t count) {
    if (!value.is_array() || value.size() != count) return false;
    for (size_t i = 0; i < count; ++i) {
        if (!value[i].is_number()) return false;
        out[i] = value[i].get<float>();
    }
    return true;
}

// SDL_image leaks what it parsed of an SVG without a size, so those are turned away first: the root must
// be <svg> with a positive width and height or a viewBox.
bool SvgHasSize(const std::string& bytes) {
    pugi::xml_document document;
    if (!document.load_buffer(bytes.data(), bytes.size())) return false;
    pugi::xml_node svg = document.document_element();
    if (std::string_view(svg.name()) != "svg") return false;
    if (svg.attribute("width").as_float() > 0 && svg.attribute("height").as_float() > 0) return true;
    float box[4] = {0, 0, 0, 0};
    std::istringstream viewBox(svg.attribute("viewBox").as_string());
    for (float& value : box) {
        viewBox >> value;
        if (viewBox.peek() == ',') viewBox.ignore();
    }
    return !viewBox.fail() && box[2] > 0 && box[3] > 0;
}

// Bad entries are logged and keep their defaults, so a typo never loses the picture itself.
Sprite::Settings ReadSettings(const std::filesystem::path& file, const std::string& path) {
    Sprite::Settings settings;
    std::error_code missing;
    if (!std::filesystem::exists(file, missing)) return settings;
    auto json = ReadJsonFile(file);
    const std::string where = "Sprite settings of \"" + path + "\" (" + file.string() + ")";
    if (!json.is_object()) {
        Log::Error(where + ": not a JSON object");
        return settings;
    }
    if (auto it = json.find("pivot"); it != json.end()) {
        float pivot[2];
        if (ReadNumbers(*it, pivot, 2))
            settings.pivot = {pivot[0], pivot[1]};
        else
            Log::Error(where + ": \"pivot\" must be [x, y]");
    }
    if (auto it = json.find("border"); it != json.end()) {
        float border[4];
        if (ReadNumbers(*it, border, 4) && std::all_of(border, border + 4, [](float v) { return v >= 0; }))
            settings.border = {border[0], border[1], border[2], border[3]};
        else
            Log::Error(where + ": \"border\" must be [left, bottom, right, top], none negative");
    }
    if (auto it = json.find("pixelsPerUnit"); it != json.end()) {
        if (it->is_number() && it->get<float>() > 0)
            settings.pixelsPerUnit = it->get<float>();
        else
            Log::Error(where + ": \"pixelsPerUnit\" must be a positive number");
    }
    return settings;
}

}  // namespace

void Sprite::SurfaceDeleter::operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }

Sprite::Sprite(std::string name, Vector2 pixelSize, const Settings& settings)
    : _name(std::move(name)), _id(nextSpriteId++), _pixelSize(pixelSize), _settings(settings) {}

Sprite::~Sprite() = default;

std::shared_ptr<Sprite> Sprite::LoadFile(const std::filesystem::path& file, const std::string& path) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::Error("Could not read sprite \"" + path + "\" from " + file.string());
        return nullptr;
    }
    std::ostringstream content;
    content << in.rdbuf();
    std::string bytes = content.str();
    const bool vector = EndsWith(file.string(), ".svg");

    if (vector && !SvgHasSize(bytes)) {
        Log::Error("Could not load sprite \"" + path + "\" from " + file.string() +
                   ": not an SVG picture with a size");
        return nullptr;
    }
    // Decoding once checks the file and gives its size; an SVG's raster is dropped again.
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* decoded = vector ? IMG_LoadSVG_RW(stream) : IMG_Load_RW(stream, 0);
    SDL_RWclose(stream);
    if (!decoded || decoded->w <= 0 || decoded->h <= 0) {
        Log::Error("Could not load sprite \"" + path + "\" from " + file.string() + ": " +
                   (decoded ? "empty picture" : IMG_GetError()));
        SDL_FreeSurface(decoded);
        return nullptr;
    }

    std::filesystem::path sidecar = file;
    sidecar.replace_extension(".sprite.json");
    Settings settings = ReadSettings(sidecar, path);

    std::shared_ptr<Sprite> sprite(
        new Sprite(path, {static_cast<float>(decoded->w), static_cast<float>(decoded->h)}, settings));
    if (vector) {
        sprite->_svg = std::move(bytes);
        SDL_FreeSurface(decoded);
    } else {
        sprite->_bitmap.reset(decoded);
    }
    return sprite;
}

std::shared_ptr<Sprite> Sprite::Load(std::string_view path) {
    auto sprite = Resources::Load<Sprite>(path);
    // A damaged file has said so already.
    if (!sprite && !Resources::Find(path, Suffixes()))
        Log::Error("Missing sprite \"" + std::string(path) + "\"");
    return sprite;
}

std::shared_ptr<Sprite> Sprite::FromSurface(SDL_Surface* surface, const Settings& settings,
                                            std::string name) {
    if (!surface) {
        Log::Error("Sprite \"" + name + "\" made from no pixels");
        return nullptr;
    }
    std::shared_ptr<Sprite> sprite(new Sprite(
        std::move(name), {static_cast<float>(surface->w), static_cast<float>(surface->h)}, settings));
    sprite->_bitmap.reset(surface);
    return sprite;
}

SDL_Texture* Sprite::CreateTexture(SDL_Renderer* renderer, float scale) const {
    if (_bitmap) return SDL_CreateTextureFromSurface(renderer, _bitmap.get());
    int width = std::max(1, static_cast<int>(std::lround(_pixelSize.x * scale)));
    SDL_RWops* stream = SDL_RWFromConstMem(_svg.data(), static_cast<int>(_svg.size()));
    // The height follows from the picture's own aspect.
    SDL_Surface* raster = IMG_LoadSizedSVG_RW(stream, width, 0);
    SDL_RWclose(stream);
    if (!raster) return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, raster);
    SDL_FreeSurface(raster);
    return texture;
}

}  // namespace rt
