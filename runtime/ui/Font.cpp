#include "runtime/ui/Font.h"

#include <SDL_ttf.h>

#include <nlohmann/json.hpp>

#include "runtime/core/Log.h"
#include "runtime/resources/JsonFile.h"
#include "runtime/resources/Resources.h"

namespace rt {

std::shared_ptr<Font> Font::LoadFile(const std::filesystem::path& file, const std::string& path) {
    const std::string where = "Font \"" + path + "\" (" + file.string() + ")";
    const auto json = ReadJsonFile(file);
    if (!json.is_object()) {
        Log::Error(where + ": not a JSON object");
        return nullptr;
    }
    const auto pattern = json.find("pattern");
    if (pattern == json.end() || !pattern->is_string() || pattern->get<std::string>().empty()) {
        Log::Error(where + ": \"pattern\" must be a fontconfig pattern");
        return nullptr;
    }
    auto face = FontLocator::ResolveFace(pattern->get<std::string>());
    if (!face) {
        Log::Error(where + ": no installed font matches \"" + pattern->get<std::string>() + "\"");
        return nullptr;
    }
    return std::make_shared<Font>(path, pattern->get<std::string>(), std::move(*face));
}

std::shared_ptr<Font> Font::Load(std::string_view path) {
    auto font = Resources::Load<Font>(path);
    if (!font) Log::Error("Missing font \"" + std::string(path) + "\"");
    return font;
}

Font::Font(std::string name, std::string pattern, FontLocator::Face face)
    : _name(std::move(name)), _pattern(std::move(pattern)), _face(std::move(face)) {}

Font::~Font() {
    for (auto& [size, opened] : _sizes)
        if (opened) TTF_CloseFont(opened);
}

TTF_Font* Font::AtPixelSize(int pixels) const {
    if (auto found = _sizes.find(pixels); found != _sizes.end()) return found->second;
    if (!TTF_WasInit() && TTF_Init() != 0) {
        Log::Error(std::string("Could not start the font renderer: ") + TTF_GetError());
        return _sizes[pixels] = nullptr;
    }
    TTF_Font* opened = TTF_OpenFontIndex(_face.file.string().c_str(), pixels, _face.index);
    if (!opened)
        Log::Error("Could not open font \"" + _name + "\" (" + _face.file.string() + ") at " +
                   std::to_string(pixels) + " pixels: " + TTF_GetError());
    return _sizes[pixels] = opened;
}

}  // namespace rt
