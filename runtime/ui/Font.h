#pragma once
#include <filesystem>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/Result.h"
#include "runtime/platform/FontLocator.h"

namespace rt {

class FontRaster;
class TextRasterDriver;

// A font resource ("X.font.json": {"pattern": "Noto Sans CJK SC:style=Bold"}): a fontconfig pattern
// resolved to an installed face when loaded. Faces are opened once per pixel size; characters the face
// lacks are drawn in an installed face that has them.
class Font {
public:
    static std::vector<std::string> Suffixes() { return {".font.json"}; }
    // Null (logged) when the file is damaged or no installed font matches.
    static std::shared_ptr<Font> LoadFile(const std::filesystem::path& file, const std::string& path);
    // Fails when the JSON is no {"pattern": ...} or no installed font matches the pattern.
    static Result<std::shared_ptr<Font>> FromJson(const nlohmann::json& json, const std::string& path);
    // Resources::Load that logs a missing font.
    static std::shared_ptr<Font> Load(std::string_view path);

    // Its faces opened by the text raster driver the host handed (runtime/platform/MediaDrivers.h), or by
    // `raster` when given.
    Font(std::string name, std::string pattern, FontLocator::Face face, TextRasterDriver* raster = nullptr);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& name() const { return _name; }
    const std::string& pattern() const { return _pattern; }
    const FontLocator::Face& face() const { return _face; }

    // The opened faces, for the text layout.
    FontRaster& raster() const { return *_raster; }

private:
    std::string _name;
    std::string _pattern;
    FontLocator::Face _face;
    std::unique_ptr<FontRaster> _raster;
};

}  // namespace rt
