#include "runtime/core/LayerMask.h"

#include <array>
#include <nlohmann/json.hpp>

#include "runtime/core/Log.h"
#include "runtime/resources/Resources.h"
#include "runtime/resources/TextAsset.h"

namespace rt {
namespace {

struct Table {
    bool loaded = false;
    std::array<std::string, 32> names;
};

Table& Names() {
    static Table table;
    if (!table.loaded) {
        table.loaded = true;
        table.names = {};
        table.names[0] = "Default";
        auto text = Resources::Load<TextAsset>("Config/layers");
        if (!text) {
            Log::Error("Missing layer table \"Config/layers\"");
            return table;
        }
        auto json = nlohmann::json::parse(text->text, nullptr, false);
        if (!json.is_object() || !json.contains("layers") || !json["layers"].is_array()) {
            Log::Error("Layer table \"Config/layers\" has no \"layers\" array");
            return table;
        }
        const auto& layers = json["layers"];
        for (size_t i = 0; i < layers.size() && i < table.names.size(); ++i)
            if (layers[i].is_string()) table.names[i] = layers[i].get<std::string>();
    }
    return table;
}

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    if (name.empty()) return -1;
    const auto& names = Names().names;
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return static_cast<int>(i);
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= 32) return {};
    return Names().names[static_cast<size_t>(layer)];
}

unsigned LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    unsigned mask = 0;
    for (auto name : names)
        if (int layer = NameToLayer(name); layer >= 0) mask |= 1u << layer;
    return mask;
}

void LayerMask::Reload() { Names().loaded = false; }

}  // namespace rt
