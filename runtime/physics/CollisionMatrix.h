#pragma once
#include <array>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace rt {

// Which layers meet in the physics world. Every pair meets unless the layer table ("Config/layers") lists
// it under "ignoreCollisions" as a pair of layer names: [["Eject", "UI"], ...].
class CollisionMatrix {
public:
    static constexpr int kLayers = 32;

    // Reads "ignoreCollisions" of a layer table; a bad entry is skipped and adds a line to `problems`.
    static CollisionMatrix FromLayerTable(const nlohmann::json& table, std::vector<std::string>& problems);
    // The matrix of "Config/layers", its faults logged; everything meets when the table is missing.
    static CollisionMatrix Load();

    bool Collides(int layerA, int layerB) const { return (_masks[Index(layerA)] >> Index(layerB)) & 1u; }
    // The layers the layer meets, one bit each.
    uint32_t MaskOf(int layer) const { return _masks[Index(layer)]; }
    void SetCollides(int layerA, int layerB, bool collide);
    static bool IsLayer(int layer) { return layer >= 0 && layer < kLayers; }

private:
    static size_t Index(int layer) { return static_cast<size_t>(layer) & (kLayers - 1); }
    std::array<uint32_t, kLayers> _masks = MeetAll();
    static constexpr std::array<uint32_t, kLayers> MeetAll() {
        std::array<uint32_t, kLayers> masks{};
        masks.fill(~0u);
        return masks;
    }
};

}  // namespace rt
