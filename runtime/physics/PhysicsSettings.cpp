#include "runtime/physics/PhysicsSettings.h"

#include <cmath>
#include <string>

#include "runtime/core/Log.h"
#include "runtime/resources/Resources.h"
#include "runtime/resources/TextAsset.h"

namespace rt {
namespace {

bool IsFiniteNumber(const nlohmann::json& value) {
    return value.is_number() && std::isfinite(value.get<double>());
}

}  // namespace

PhysicsSettings PhysicsSettings::FromJson(const nlohmann::json& json, std::string_view source) {
    PhysicsSettings settings;
    std::string where = "Physics settings \"" + std::string(source) + "\"";
    if (!json.is_object()) {
        Log::Error(where + " is not a JSON object");
        return settings;
    }
    if (json.contains("gravity")) {
        const auto& gravity = json["gravity"];
        if (gravity.is_array() && gravity.size() == 2 && IsFiniteNumber(gravity[0]) &&
            IsFiniteNumber(gravity[1]))
            settings.gravity = {gravity[0].get<float>(), gravity[1].get<float>()};
        else
            Log::Error(where + ": \"gravity\" must be two numbers");
    }
    for (auto [key, target] : {std::pair{"velocityIterations", &settings.velocityIterations},
                               {"positionIterations", &settings.positionIterations}}) {
        if (!json.contains(key)) continue;
        const auto& value = json[key];
        if (value.is_number_integer() && value.get<long long>() >= 1 && value.get<long long>() <= 100)
            *target = value.get<int>();
        else
            Log::Error(where + ": \"" + key + "\" must be a whole number from 1 to 100");
    }
    return settings;
}

PhysicsSettings PhysicsSettings::Load() {
    auto text = Resources::Load<TextAsset>("Config/physics");
    if (!text) {
        Log::Error("Missing physics settings \"Config/physics\"");
        return {};
    }
    return FromJson(nlohmann::json::parse(text->text, nullptr, false), "Config/physics");
}

}  // namespace rt
