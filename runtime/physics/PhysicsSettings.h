#pragma once
#include <nlohmann/json.hpp>
#include <string_view>

#include "runtime/core/Vector2.h"

namespace rt {

// World settings from "Config/physics":
//   {"gravity": [0, -9.81], "velocityIterations": 8, "positionIterations": 3}
struct PhysicsSettings {
    Vector2 gravity{0, -9.81f};
    int velocityIterations = 8;
    int positionIterations = 3;

    // A missing key keeps its default; a bad one is logged (naming the source) and keeps its default.
    static PhysicsSettings FromJson(const nlohmann::json& json, std::string_view source);
    static PhysicsSettings Load();
};

}  // namespace rt
