#include "runtime/physics/PhysicsMaterial2D.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "runtime/core/Log.h"
#include "runtime/resources/JsonFile.h"

namespace rt {

std::shared_ptr<PhysicsMaterial2D> PhysicsMaterial2D::LoadFile(const std::filesystem::path& file,
                                                               const std::string& path) {
    auto json = ReadJsonFile(file);
    if (!json.is_object()) {
        Log::Error("Physics material \"" + path + "\" is not a JSON object");
        return nullptr;
    }
    auto material = std::make_shared<PhysicsMaterial2D>();
    for (auto [key, target] :
         {std::pair{"friction", &material->friction}, {"bounciness", &material->bounciness}}) {
        if (!json.contains(key)) continue;
        const auto& value = json[key];
        if (!value.is_number() || !std::isfinite(value.get<float>()) || value.get<float>() < 0) {
            Log::Error("Physics material \"" + path + "\": \"" + key + "\" must be a number of at least 0");
            return nullptr;
        }
        *target = value.get<float>();
    }
    return material;
}

}  // namespace rt
