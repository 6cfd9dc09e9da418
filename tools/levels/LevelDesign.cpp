#include "tools/levels/LevelDesign.h"

#include <cmath>

#include "game/battle/SpawnConfig.h"
#include "game/data/EnumHelper.h"
#include "tools/levels/TableJson.h"

namespace {

using table_json::Get;
using table_json::Json;
using table_json::Refuse;
using table_json::RequireKeys;

constexpr std::pair<const char*, LevelDesign::Formation> kFormations[] = {
    {"single", LevelDesign::Formation::Single},
    {"row", LevelDesign::Formation::Row},
    {"column", LevelDesign::Formation::Column},
    {"diagonal", LevelDesign::Formation::Diagonal},
    {"arc", LevelDesign::Formation::Arc}};

std::string Number(double value) {
    std::string text = std::to_string(value);
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
    return text;
}

TargetType KindNamed(const std::string& name, const std::string& where) {
    if (name == "Ice")
        Refuse(where, "\"Ice\" is no kind of its own; give a share of iced targets with \"ice\"");
    for (const auto& entry : Vantora::EnumTraits<TargetType>::values)
        if (entry.name == name) return entry.value;
    Refuse(where, "no kind is named \"" + name + "\" (Spiral, Cake, GoodClock, BadClock, Candy, Star)");
}

// Weights by name: none negative, not all 0.
template <class T, class Lookup>
std::vector<std::pair<T, double>> ReadWeights(const Json& object, const std::string& where, Lookup lookup) {
    if (!object.is_object()) Refuse(where, "is " + StrictJson::Describe(object) + ", not an object");
    std::vector<std::pair<T, double>> weights;
    double total = 0;
    for (const auto& [name, value] : object.items()) {
        const double weight = Get<double>(object, name, where);
        if (!(weight >= 0) || !std::isfinite(weight))
            Refuse(where, "\"" + name + "\" has the weight " + Number(weight) + "; weights are 0 or more");
        weights.emplace_back(lookup(name), weight);
        total += weight;
    }
    if (!(total > 0)) Refuse(where, "has no weight above 0");
    return weights;
}

}  // namespace

LevelDesign LevelDesign::Read(const Json& design, const std::string& where) {
    RequireKeys(design, where,
                {"index", "character", "seed", "duration", "window", "density", "mix", "ice", "heights",
                 "formations"},
                {"iceFrom", "fixed"});
    LevelDesign d;
    d.index = Get<int32_t>(design, "index", where);
    if (d.index < 1) Refuse(where, "is numbered " + std::to_string(d.index) + "; levels are numbered from 1");
    d.character = Get<std::string>(design, "character", where);
    d.seed = static_cast<uint32_t>(Get<int32_t>(design, "seed", where));
    d.duration = Get<double>(design, "duration", where);
    if (!(d.duration > 0) || !std::isfinite(d.duration))
        Refuse(where, "lasts " + Number(d.duration) + " seconds");

    const auto window = Get<std::vector<double>>(design, "window", where);
    if (window.size() != 2)
        Refuse(where, "\"window\" has " + std::to_string(window.size()) + " values, not 2");
    d.windowStart = window[0];
    d.windowEnd = window[1];
    if (!(d.windowStart >= 0 && d.windowStart <= d.windowEnd && d.windowEnd <= d.duration))
        Refuse(where, "the window " + Number(d.windowStart) + " to " + Number(d.windowEnd) +
                          " does not lie inside the level's 0 to " + Number(d.duration) + " seconds");

    const auto heights = Get<std::vector<float>>(design, "heights", where);
    if (heights.size() != 2)
        Refuse(where, "\"heights\" has " + std::to_string(heights.size()) + " values, not 2");
    d.low = heights[0];
    d.high = heights[1];
    if (!(std::abs(d.low) <= SpawnConfig::kFieldHalfHeight &&
          std::abs(d.high) <= SpawnConfig::kFieldHalfHeight))
        Refuse(where, "the heights " + Number(d.low) + " to " + Number(d.high) + " leave the field (-" +
                          Number(SpawnConfig::kFieldHalfHeight) + " to " +
                          Number(SpawnConfig::kFieldHalfHeight) + ")");
    if (d.low > d.high)
        Refuse(where, "the heights " + Number(d.low) + " to " + Number(d.high) + " go downwards");

    const Json& density = design.at("density");
    if (!density.is_array() || density.empty()) Refuse(where, "\"density\" has no points");
    for (size_t i = 0; i < density.size(); ++i) {
        const std::string point = "density point " + std::to_string(i + 1);
        std::vector<double> values;
        if (!StrictJson::Read(density[i], values) || values.size() != 2)
            Refuse(where, point + " is not [time, targets per second]");
        const double time = values[0], rate = values[1];
        if (!(rate > 0) || !std::isfinite(rate))
            Refuse(where, point + " has " + Number(rate) + " targets per second; a level needs more than 0");
        if (i > 0 && !(time > d.density.back().first))
            Refuse(where, point + " is not later than the one before");
        d.density.emplace_back(time, rate);
    }

    d.mix = ReadWeights<TargetType>(design.at("mix"), where + ": mix", [&](const std::string& name) {
        return KindNamed(name, where + ": mix");
    });
    d.formations =
        ReadWeights<Formation>(design.at("formations"), where + ": formations", [&](const std::string& name) {
            for (const auto& [known, formation] : kFormations)
                if (name == known) return formation;
            Refuse(where + ": formations",
                   "no formation is named \"" + name + "\" (single, row, column, diagonal, arc)");
        });
    d.ice = Get<double>(design, "ice", where);
    if (!(d.ice >= 0 && d.ice <= 1))
        Refuse(where, "\"ice\" is " + Number(d.ice) + ", not a share from 0 to 1");
    if (design.contains("iceFrom")) {
        d.iceFrom = Get<double>(design, "iceFrom", where);
        if (!(d.iceFrom >= 0) || !std::isfinite(d.iceFrom))
            Refuse(where, "\"iceFrom\" is " + Number(d.iceFrom) + "; it is a time from 0 on");
    }

    if (design.contains("fixed")) {
        const Json& fixed = design.at("fixed");
        if (!fixed.is_array())
            Refuse(where, "\"fixed\" is " + StrictJson::Describe(fixed) + ", not an array");
        for (size_t i = 0; i < fixed.size(); ++i) {
            const std::string entry = where + ": fixed target " + std::to_string(i + 1);
            RequireKeys(fixed[i], entry, {"at", "height", "kind"}, {"iced"});
            d.fixed.push_back({Get<double>(fixed[i], "at", entry), Get<float>(fixed[i], "height", entry),
                               KindNamed(Get<std::string>(fixed[i], "kind", entry), entry),
                               fixed[i].contains("iced") && Get<bool>(fixed[i], "iced", entry)});
        }
    }
    return d;
}

double LevelDesign::DensityAt(double time) const {
    if (time <= density.front().first) return density.front().second;
    for (size_t i = 1; i < density.size(); ++i) {
        const auto [t0, r0] = density[i - 1];
        const auto [t1, r1] = density[i];
        if (time <= t1) return r0 + (r1 - r0) * (time - t0) / (t1 - t0);
    }
    return density.back().second;
}
