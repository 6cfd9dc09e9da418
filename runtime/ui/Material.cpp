#include "runtime/ui/Material.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "runtime/core/Log.h"
#include "runtime/render/Sprite.h"
#include "runtime/resources/JsonFile.h"
#include "runtime/resources/Resources.h"

namespace rt {
namespace {

constexpr const char* kBrightness = "brightness";

float TowardsWhite(float channel, float amount) { return channel + (1 - channel) * amount; }

}  // namespace

std::shared_ptr<Material> Material::LoadFile(const std::filesystem::path& file, const std::string& path) {
    const std::string where = "Material \"" + path + "\" (" + file.string() + "): ";
    std::vector<std::string> problems;
    Result<std::shared_ptr<Material>> material = FromJson(ReadJsonFile(file), path, problems);
    for (const std::string& problem : problems) Log::Error(where + problem);
    if (material) return *material;
    Log::Error(where + material.error());
    return nullptr;
}

Result<std::shared_ptr<Material>> Material::FromJson(const nlohmann::json& json, const std::string& path,
                                                     std::vector<std::string>& problems) {
    if (!json.is_object()) return Failure{"not a JSON object"};
    auto material = std::make_shared<Material>(path);
    const auto floats = json.find("floats");
    if (floats == json.end()) return material;
    if (!floats->is_object()) {
        problems.push_back("\"floats\" must be an object of named numbers");
        return material;
    }
    for (const auto& [key, value] : floats->items()) {
        if (value.is_number())
            material->SetFloat(key, value.get<float>());
        else
            problems.push_back("float \"" + key + "\" is not a number");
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
    auto result = sprite->Brightened(amount, sprite->name() + " (" + _name + ")");
    _sprites[sprite->id()] = {sprite, result};
    return result;
}

}  // namespace rt
