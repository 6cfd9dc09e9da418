#include "runtime/physics/CollisionMatrix.h"

#include "runtime/core/LayerMask.h"
#include "runtime/core/Log.h"

namespace rt {

CollisionMatrix CollisionMatrix::FromLayerTable(const nlohmann::json& table,
                                                std::vector<std::string>& problems) {
    CollisionMatrix matrix;
    if (!table.is_object() || !table.contains("ignoreCollisions")) return matrix;
    const auto& pairs = table["ignoreCollisions"];
    if (!pairs.is_array()) {
        problems.push_back("\"ignoreCollisions\" must be a list of layer name pairs");
        return matrix;
    }
    for (size_t i = 0; i < pairs.size(); ++i) {
        const auto& pair = pairs[i];
        const std::string entry = "ignoreCollisions entry " + std::to_string(i);
        if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string()) {
            problems.push_back(entry + " is not a pair of layer names");
            continue;
        }
        int layers[2];
        bool known = true;
        for (size_t side = 0; side < 2; ++side) {
            std::string name = pair[side].get<std::string>();
            layers[side] = LayerMask::NameToLayer(name);
            if (layers[side] < 0) {
                problems.push_back(entry + " names an unknown layer \"" + name + "\"");
                known = false;
            }
        }
        if (known) matrix.SetCollides(layers[0], layers[1], false);
    }
    return matrix;
}

CollisionMatrix CollisionMatrix::Load() {
    std::vector<std::string> problems;
    CollisionMatrix matrix = FromLayerTable(LayerMask::Table(), problems);
    for (const std::string& problem : problems) Log::Error("Layer table \"Config/layers\": " + problem);
    return matrix;
}

void CollisionMatrix::SetCollides(int layerA, int layerB, bool collide) {
    if (!IsLayer(layerA) || !IsLayer(layerB)) return;
    auto set = [collide](uint32_t& mask, int bit) {
        if (collide)
            mask |= 1u << bit;
        else
            mask &= ~(1u << bit);
    };
    set(_masks[Index(layerA)], layerB);
    set(_masks[Index(layerB)], layerA);
}

}  // namespace rt
