#include "runtime/ui/Font.h"

#include <nlohmann/json.hpp>

#include "runtime/core/Log.h"
#include "runtime/platform/MediaDrivers.h"
#include "runtime/resources/JsonFile.h"
#include "runtime/resources/Resources.h"
#include "runtime/ui/TextRasterDriver.h"

namespace rt {

std::shared_ptr<Font> Font::LoadFile(const std::filesystem::path& file, const std::string& path) {
    Result<std::shared_ptr<Font>> font = FromJson(ReadJsonFile(file), path);
    if (font) return *font;
    Log::Error("Font \"" + path + "\" (" + file.string() + "): " + font.error());
    return nullptr;
}

Result<std::shared_ptr<Font>> Font::FromJson(const nlohmann::json& json, const std::string& path) {
    if (!json.is_object()) return Failure{"not a JSON object"};
    const auto pattern = json.find("pattern");
    if (pattern == json.end() || !pattern->is_string() || pattern->get<std::string>().empty())
        return Failure{"\"pattern\" must be a fontconfig pattern"};
    auto face = FontLocator::ResolveFace(pattern->get<std::string>());
    if (!face) return Failure{"no installed font matches \"" + pattern->get<std::string>() + "\""};
    return std::make_shared<Font>(path, pattern->get<std::string>(), std::move(*face));
}

std::shared_ptr<Font> Font::Load(std::string_view path) {
    auto font = Resources::Load<Font>(path);
    if (!font) Log::Error("Missing font \"" + std::string(path) + "\"");
    return font;
}

Font::Font(std::string name, std::string pattern, FontLocator::Face face, TextRasterDriver* raster)
    : _name(std::move(name)),
      _pattern(std::move(pattern)),
      _face(std::move(face)),
      _raster((raster ? *raster : MediaDrivers::InUse().text).Open(_name, _pattern, _face)) {}

Font::~Font() = default;

}  // namespace rt
