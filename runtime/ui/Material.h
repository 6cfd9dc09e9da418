#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "runtime/core/Color.h"
#include "runtime/core/Result.h"

namespace rt {

class Sprite;

// How an interface graphic is drawn beyond its color: named float values ("X.material.json":
// {"floats": {"brightness": 0.35}}). The drawing reads "brightness" (0..1): colors and sprite pixels
// move that far towards white, so a highlighted control stands out. Other names are kept for the game.
class Material {
public:
    static std::vector<std::string> Suffixes() { return {".material.json"}; }
    // Null (logged) when the file is damaged; bad entries are logged and left out.
    static std::shared_ptr<Material> LoadFile(const std::filesystem::path& file, const std::string& path);
    // Fails when the file's JSON is not an object; each bad entry is left out and adds a line to
    // `problems`.
    static Result<std::shared_ptr<Material>> FromJson(const nlohmann::json& json, const std::string& path,
                                                      std::vector<std::string>& problems);
    // Resources::Load that logs a missing material.
    static std::shared_ptr<Material> Load(std::string_view path);

    explicit Material(std::string name = "Material");

    const std::string& name() const { return _name; }
    bool HasFloat(const std::string& key) const { return _floats.contains(key); }
    // 0 when the material has no such value.
    float GetFloat(const std::string& key) const;
    void SetFloat(const std::string& key, float value);

    Color Apply(Color color) const;
    // The sprite as this material draws it: a brightened copy made once per sprite (its pixels are made
    // where every sprite's are, at the size drawn), or the sprite itself when there is nothing to change.
    std::shared_ptr<const Sprite> Apply(const std::shared_ptr<const Sprite>& sprite) const;

private:
    float brightness() const;

    struct Processed {
        std::weak_ptr<const Sprite> source;
        std::shared_ptr<const Sprite> result;
    };

    std::string _name;
    std::map<std::string, float> _floats;
    mutable std::unordered_map<uint64_t, Processed> _sprites;
};

}  // namespace rt
