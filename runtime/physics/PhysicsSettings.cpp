#include "runtime/physics/PhysicsSettings.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "runtime/core/Log.h"
#include "runtime/resources/Resources.h"
#include "runtime/resources/TextAsset.h"

namespace rt {
namespace {

bool IsFiniteNumber(const nlohmann::json& value) {
    return value.is_number() && std::isfinite(value.get<double>());
}

}  // namespace

Result<PhysicsSettings> PhysicsSettings::Parse(std::string_view text, std::vector<std::string>& problems) {
    const auto json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_object()) return Failure{"is not a JSON object"};
    PhysicsSettings settings;
    if (json.contains("gravity")) {
        const auto& gravity = json["gravity"];
        if (gravity.is_array() && gravity.size() == 2 && IsFiniteNumber(gravity[0]) &&
            IsFiniteNumber(gravity[1]))
            settings.gravity = {gravity[0].get<float>(), gravity[1].get<float>()};
        else
            problems.push_back("\"gravity\" must be two numbers");
    }
    for (auto [key, target] : {std::pair{"velocityIterations", &settings.velocityIterations},
                               {"positionIterations", &settings.positionIterations}}) {
        if (!json.contains(key)) continue;
        const auto& value = json[key];
        if (value.is_number_integer() && value.get<long long>() >= 1 && value.get<long long>() <= 100)
            *target = value.get<int>();
        else
            problems.push_back(std::string("\"") + key + "\" must be a whole number from 1 to 100");
    }
    return settings;
}

PhysicsSettings PhysicsSettings::FromText(std::string_view text, std::string_view source) {
    const std::string where = "Physics settings \"" + std::string(source) + "\"";
    std::vector<std::string> problems;
    Result<PhysicsSettings> read = Parse(text, problems);
    for (const std::string& problem : problems) Log::Error(where + ": " + problem);
    if (read) return *read;
    Log::Error(where + " " + read.error());
    return {};
}

PhysicsSettings PhysicsSettings::Load() {
    auto text = Resources::Load<TextAsset>("Config/physics");
    if (!text) {
        Log::Error("Missing physics settings \"Config/physics\"");
        return {};
    }
    return FromText(text->text, "Config/physics");
}

}  // namespace rt
