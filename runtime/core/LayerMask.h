#pragma once
#include <initializer_list>
#include <string>
#include <string_view>

namespace rt {

// Layer names by number, from "Config/layers" ("layers": the names in layer order).
class LayerMask {
public:
    // -1 when no layer has the name.
    static int NameToLayer(std::string_view name);
    // The empty text for an unnamed layer.
    static std::string LayerToName(int layer);
    static unsigned GetMask(std::initializer_list<std::string_view> names);
    // Reads the table again (tests switch resource roots).
    static void Reload();
};

}  // namespace rt
