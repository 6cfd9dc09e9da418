#pragma once
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace rt {

// Layer names by number, from "Config/layers" ("layers": the names in layer order). The table is read and
// parsed once, for the names here and the collision matrix of the physics world.
class LayerMask {
public:
    // -1 when no layer has the name.
    static int NameToLayer(std::string_view name);
    // The empty text for an unnamed layer.
    static std::string LayerToName(int layer);
    static unsigned GetMask(std::initializer_list<std::string_view> names);
    // The parsed layer table; a discarded value when it is missing or damaged (reported once, here).
    static const nlohmann::json& Table();
    // Reads the table again (tests switch resource roots).
    static void Reload();
};

}  // namespace rt
