#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/Result.h"
#include "runtime/core/Vector2.h"

namespace rt {

// World settings from "Config/physics":
//   {"gravity": [0, -9.81], "velocityIterations": 8, "positionIterations": 3}
struct PhysicsSettings {
    Vector2 gravity{0, -9.81f};
    int velocityIterations = 8;
    int positionIterations = 3;

    // A missing key keeps its default; a bad one keeps its default and adds a line to `problems`. Fails
    // when the text is not a JSON object.
    static Result<PhysicsSettings> Parse(std::string_view text, std::vector<std::string>& problems);
    // The settings of a text with every fault logged, naming `source`, and the defaults kept.
    static PhysicsSettings FromText(std::string_view text, std::string_view source);
    static PhysicsSettings Load();
};

}  // namespace rt
