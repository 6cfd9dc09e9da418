/*
 * Maps layer names to the numbers 0 to 31 and back, from a JSON table read on first use. The
 * public lookups go through Loaded(), which fills one static Names and returns it at once on later
 * calls. Reload merely clears the flag, so the next lookup does the reading.
 */
#include "runtime/core/LayerMask.h"

#include <array>

#include "runtime/core/Log.h"
#include "runtime/resources/Resources.h"
#include "runtime/resources/TextAsset.h"

namespace rt {
namespace {

struct Names {
    bool loaded = false;
    nlohmann::json table;
    std::array<std::string, 32> names;
};

Names& Loaded() {
    static Names loaded;
    if (!loaded.loaded) {
        // Set before reading, so a missing or damaged table is reported once and not tried again
        // until Reload.
        loaded.loaded = true;
        loaded.names = {};
        loaded.names[0] = "Default";
        loaded.table = nlohmann::json(nlohmann::json::value_t::discarded);
        auto text = Resources::Load<TextAsset>("Config/layers");
        if (!text) {
            Log::Error("Missing layer table \"Config/layers\"");
            return loaded;
        }
        loaded.table = nlohmann::json::parse(text->text, nullptr, false);
        const auto& json = loaded.table;
        if (!json.is_object() || !json.contains("layers") || !json["layers"].is_array()) {
            Log::Error("Layer table \"Config/layers\" has no \"layers\" array");
            return loaded;
        }
        const auto& layers = json["layers"];
        // An entry's position is its layer number, so a non-string entry still uses one up:
        // ["Default", null, "Water"] puts Water at 2 and leaves 1 unnamed.
        for (size_t i = 0; i < layers.size() && i < loaded.names.size(); ++i)
            if (layers[i].is_string()) loaded.names[i] = layers[i].get<std::string>();
    }
    return loaded;
}

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    // Without this, an empty name would match the first unnamed layer.
    if (name.empty()) return -1;
    const auto& names = Loaded().names;
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return static_cast<int>(i);
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= 32) return {};
    return Loaded().names[static_cast<size_t>(layer)];
}

unsigned LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    unsigned mask = 0;
    // Unknown names add no bit; layers 0 and 3 give 1 | 8 = 9.
    for (auto name : names)
        if (int layer = NameToLayer(name); layer >= 0) mask |= 1u << layer;
    return mask;
}

const nlohmann::json& LayerMask::Table() { return Loaded().table; }

void LayerMask::Reload() { Loaded().loaded = false; }

}  // namespace rt
