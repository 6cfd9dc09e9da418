#include "runtime/render/Sprite.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>
#include <sstream>

#include "runtime/core/Log.h"
#include "runtime/core/ParseNumber.h"
#include "runtime/core/Result.h"
#include "runtime/platform/MediaDrivers.h"
#include "runtime/render/ImageDecoder.h"
#include "runtime/resources/Resources.h"

namespace rt {
namespace {

std::atomic<uint64_t> nextSpriteId{1};

bool EndsWith(const std::string& text, std::string_view suffix) {
    return text.size() >= suffix.size() &&
           text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// No sprite of ours comes near this; a picture that declares more is damaged or hostile.
constexpr float kMostSvgPixelsASide = 4096;

// A JSON number that fits a float; anything else (1e300 included) is refused.
bool ReadFloat(const nlohmann::json& value, float& out) {
    if (!value.is_number()) return false;
    const double number = value.get<double>();
    if (!(std::abs(number) <= std::numeric_limits<float>::max())) return false;
    out = static_cast<float>(number);
    return true;
}

bool ReadNumbers(const nlohmann::json& value, float* out, size_t count) {
    if (!value.is_array() || value.size() != count) return false;
    for (size_t i = 0; i < count; ++i) {
        if (!ReadFloat(value[i], out[i])) return false;
    }
    return true;
}

// An SVG length in pixels as the SVG renderer reads it ("12", "12px", "3in", "10mm"); 0 when it is no
// number or relative ("100%", "2em"): the renderer then falls back on the viewBox.
float SvgLength(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '+')) text.remove_prefix(1);
    const std::pair<std::string_view, float> units[] = {
        {"", 1.0f},    {"px", 1.0f},         {"in", 96.0f}, {"cm", 96.0f / 2.54f}, {"mm", 96.0f / 25.4f},
        {"pc", 16.0f}, {"pt", 96.0f / 72.0f}};
    for (const auto& [unit, pixels] : units) {
        if (!text.ends_with(unit)) continue;
        if (std::optional<float> number = ParseNumber<float>(text.substr(0, text.size() - unit.size())))
            return *number * pixels;
    }
    return 0;
}

// The pixel size SDL_image gives an SVG at its declared size, read from the root element alone so that
// nothing is rasterized to learn it: each side is the width or height attribute, else the viewBox's.
// SDL_image leaks what it parsed of an SVG without a size and decodes one of a vast size into
// gigabytes, so both are refused: each side must be finite, above 0 and at most
// kMostSvgPixelsASide.
Result<Vector2> SvgPixelSize(const std::string& bytes) {
    const Failure sizeless{"not an SVG picture with a size"};
    pugi::xml_document document;
    pugi::xml_node svg;
    if (document.load_buffer(bytes.data(), bytes.size())) svg = document.document_element();
    if (!svg || std::string_view(svg.name()) != "svg") return sizeless;
    float box[4] = {0, 0, 0, 0};
    std::string numbers = svg.attribute("viewBox").as_string();
    std::replace(numbers.begin(), numbers.end(), ',', ' ');
    std::istringstream viewBox(numbers);
    for (float& value : box) viewBox >> value;
    const bool hasBox = !viewBox.fail();
    float width = SvgLength(svg.attribute("width").as_string());
    float height = SvgLength(svg.attribute("height").as_string());
    if (!(width > 0) && hasBox) width = box[2];
    if (!(height > 0) && hasBox) height = box[3];
    if (!(width > 0 && height > 0)) return sizeless;
    if (width > kMostSvgPixelsASide || height > kMostSvgPixelsASide) {
        std::ostringstream text;
        text << "declares " << width << " x " << height << " pixels, more than " << kMostSvgPixelsASide
             << " a side";
        return Failure{text.str()};
    }
    // Whole pixels, rounded up as the renderer's own raster at that size.
    return Vector2{std::ceil(width), std::ceil(height)};
}

}  // namespace

Sprite::Settings Sprite::ParseSettings(std::string_view text, std::vector<std::string>& problems) {
    Settings settings;
    const auto json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_object()) {
        problems.push_back("not a JSON object");
        return settings;
    }
    if (auto it = json.find("pivot"); it != json.end()) {
        float pivot[2];
        if (ReadNumbers(*it, pivot, 2))
            settings.pivot = {pivot[0], pivot[1]};
        else
            problems.push_back("\"pivot\" must be [x, y]");
    }
    if (auto it = json.find("border"); it != json.end()) {
        float border[4];
        if (ReadNumbers(*it, border, 4) && std::all_of(border, border + 4, [](float v) { return v >= 0; }))
            settings.border = {border[0], border[1], border[2], border[3]};
        else
            problems.push_back("\"border\" must be [left, bottom, right, top], none negative");
    }
    if (auto it = json.find("pixelsPerUnit"); it != json.end()) {
        float pixelsPerUnit = 0;
        if (ReadFloat(*it, pixelsPerUnit) && pixelsPerUnit > 0)
            settings.pixelsPerUnit = pixelsPerUnit;
        else
            problems.push_back("\"pixelsPerUnit\" must be a positive number");
    }
    return settings;
}

std::optional<float> Sprite::RasterScale(float scale, int cap) const {
    if (!(std::isfinite(scale) && scale > 0)) {
        Log::Error("Sprite \"" + _name + "\": raster scale " + std::to_string(scale) +
                   " is not a finite number above 0; not drawn");
        return std::nullopt;
    }
    const float longest = std::max(_pixelSize.x, _pixelSize.y);
    if (longest * scale <= static_cast<float>(cap)) return scale;
    std::ostringstream message;
    message << "Sprite \"" << _name << "\": a raster " << longest * scale
            << " pixels long is beyond the cap of " << cap
            << " (twice the screen's longest side); drawn at the cap";
    Log::Error(message.str());
    return static_cast<float>(cap) / longest;
}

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

    std::shared_ptr<const Bitmap> decoded;
    auto measure = [&]() -> Result<Vector2> {
        // The SVG is rasterized only when drawn, at the size it is drawn.
        if (vector) return SvgPixelSize(bytes);
        Result<ImageDecoder::Picture> picture = MediaDrivers::InUse().images.Decode(bytes);
        if (!picture) return picture.failure();
        decoded = std::move(picture->pixels);
        return picture->pixelSize;
    };
    const Result<Vector2> pixelSize = measure();
    if (!pixelSize) {
        Log::Error("Could not load sprite \"" + path + "\" from " + file.string() + ": " + pixelSize.error());
        return nullptr;
    }

    std::filesystem::path sidecar = file;
    sidecar.replace_extension(".sprite.json");
    Settings settings;
    std::error_code missing;
    if (std::filesystem::exists(sidecar, missing)) {
        std::ifstream sidecarIn(sidecar, std::ios::binary);
        std::ostringstream text;
        text << sidecarIn.rdbuf();
        // Bad entries are logged and keep their defaults, so a typo never loses the picture itself.
        std::vector<std::string> problems;
        settings = ParseSettings(text.str(), problems);
        for (const std::string& entry : problems)
            Log::Error("Sprite settings of \"" + path + "\" (" + sidecar.string() + "): " + entry);
    }

    std::shared_ptr<Sprite> sprite(new Sprite(path, *pixelSize, settings));
    if (vector)
        sprite->_svg = std::move(bytes);
    else
        sprite->_bitmap = std::move(decoded);
    return sprite;
}

std::shared_ptr<const Sprite> Sprite::Brightened(float amount, std::string name) const {
    std::shared_ptr<Sprite> copy(new Sprite(std::move(name), _pixelSize, _settings));
    copy->_svg = _svg;
    copy->_bitmap = _bitmap;
    copy->_brightness = std::clamp(amount, 0.0f, 1.0f);
    return copy;
}

std::shared_ptr<Sprite> Sprite::Load(std::string_view path) {
    auto sprite = Resources::Load<Sprite>(path);
    // A damaged file has said so already.
    if (!sprite && !Resources::Find(path, Suffixes()))
        Log::Error("Missing sprite \"" + std::string(path) + "\"");
    return sprite;
}

}  // namespace rt
