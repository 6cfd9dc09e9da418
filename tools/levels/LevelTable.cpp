#include "tools/levels/LevelTable.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "game/data/EnumHelper.h"
#include "tools/levels/TableJson.h"

namespace {

using table_json::Get;
using table_json::Json;
using table_json::Refuse;
using table_json::RequireKeys;

TargetType ReadKind(const std::string& name, const std::string& where) {
    if (name == "Ice") {
        Refuse(where, "\"Ice\" is no kind of its own; give the item's kind and mark it iced");
    }
    for (const auto& entry : Vantora::EnumTraits<TargetType>::values) {
        if (entry.name == name) return entry.value;
    }
    Refuse(where, "no kind is named \"" + name + "\" (Spiral, Cake, GoodClock, BadClock, Candy, Star)");
}

// Every star of the level, those a cake bursts into included.
int MostStars(const std::vector<TargetType>& types) {
    return static_cast<int>(std::ranges::count(types, TargetType::Star) +
                            6 * std::ranges::count(types, TargetType::Cake));
}

void ReadTargets(const Json& targets, const std::string& where, SpawnConfig& config) {
    RequireKeys(targets, where + ": targets", {"at", "height", "kind"}, {"iced"});
    auto at = Get<std::vector<float>>(targets, "at", where + ": targets");
    auto height = Get<std::vector<float>>(targets, "height", where + ": targets");
    auto kind = Get<std::vector<std::string>>(targets, "kind", where + ": targets");
    auto iced = targets.contains("iced") ? Get<std::vector<bool>>(targets, "iced", where + ": targets")
                                         : std::vector<bool>(at.size(), false);
    for (const auto& [name, size] : {std::pair{"height", height.size()}, std::pair{"kind", kind.size()},
                                     std::pair{"iced", iced.size()}}) {
        if (size != at.size()) {
            Refuse(where, "targets." + std::string(name) + " has " + std::to_string(size) +
                              " entries for the " + std::to_string(at.size()) + " of targets.at");
        }
    }
    for (size_t i = 0; i < at.size(); ++i) {
        config.types.push_back(ReadKind(kind[i], where + ": target " + std::to_string(i + 1)));
        config.xs.push_back(at[i]);
        config.ys.push_back(height[i]);
    }
    config.ices = iced;
}

}  // namespace

SpawnConfig LevelTable::ReadEntry(const Json& level, size_t position) {
    const std::string where = "levels.json: level " + std::to_string(position + 1);
    RequireKeys(level, where, {"index", "duration", "thresholds", "targets"});
    SpawnConfig config;
    config.index = Get<int32_t>(level, "index", where);
    if (config.index != static_cast<int32_t>(position + 1)) {
        Refuse(where, "is numbered " + std::to_string(config.index) +
                          "; levels unlock by number, so they are numbered 1, 2, 3, ... in order");
    }
    config.duration = Get<float>(level, "duration", where);
    auto thresholds = Get<std::vector<int32_t>>(level, "thresholds", where);
    if (thresholds.size() != 3)
        Refuse(where, "has " + std::to_string(thresholds.size()) + " thresholds, not 3");
    config.firstRate = thresholds[0];
    config.secondRate = thresholds[1];
    config.thirdRate = thresholds[2];
    ReadTargets(level.at("targets"), where, config);
    // The game's own check, so the tool never writes a level the game refuses.
    if (rt::Result<void> playable = config.CheckPlayable(); !playable) Refuse(where, playable.error());
    if (int stars = MostStars(config.types); config.thirdRate > stars) {
        Refuse(where, "needs " + std::to_string(config.thirdRate) + " for three stars but holds only " +
                          std::to_string(stars));
    }
    return config;
}

std::vector<SpawnConfig> LevelTable::Read(std::string_view text) {
    rt::Result<Json> table = StrictJson::Parse(text);
    if (!table) Refuse("levels.json", table.error());
    RequireKeys(*table, "levels.json", {"levels"});
    const Json& levels = table->at("levels");
    if (!levels.is_array())
        Refuse("levels.json", "\"levels\" is " + StrictJson::Describe(levels) + ", not an array");
    std::vector<SpawnConfig> configs;
    for (size_t i = 0; i < levels.size(); ++i) configs.push_back(ReadEntry(levels[i], i));
    return configs;
}

std::string LevelTable::Write(std::vector<SpawnConfig>& levels) {
    std::string file = "[\n";
    for (size_t i = 0; i < levels.size(); ++i) {
        file += "  " + Json(levels[i].Serialize()).dump() + (i + 1 < levels.size() ? ",\n" : "\n");
    }
    return file + "]\n";
}

namespace {

// A number as the designers write it: no trailing zeros, at most two decimals.
std::string Decimal(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", std::round(value * 100) / 100);
    std::string out = text;
    while (out.back() == '0') out.pop_back();
    if (out.back() == '.') out.pop_back();
    return out == "-0" ? "0" : out;
}

// One list of the entry, eight values a line, right-aligned in columns of `width`.
std::string Column(const std::string& key, const std::vector<std::string>& values, size_t width) {
    std::string label = "\"" + key + "\":";
    label.resize(11, ' ');
    std::string out = "        " + label + "[";
    for (size_t i = 0; i < values.size(); ++i) {
        if (i > 0 && i % 8 == 0) out += "\n" + std::string(20, ' ');
        out += std::string(width - std::min(width, values[i].size()), ' ') + values[i];
        if (i + 1 < values.size()) out += i % 8 == 7 ? "," : ", ";
    }
    return out + "]";
}

}  // namespace

std::string LevelTable::FormatEntry(const Json& level) {
    const Json& targets = level.at("targets");
    std::vector<std::vector<std::string>> lists(4);
    for (const Json& at : targets.at("at")) lists[0].push_back(Decimal(at.get<double>()));
    for (const Json& height : targets.at("height")) lists[1].push_back(Decimal(height.get<double>()));
    for (const Json& kind : targets.at("kind")) lists[2].push_back("\"" + kind.get<std::string>() + "\"");
    const bool iced = targets.contains("iced");
    if (iced)
        for (const Json& flag : targets.at("iced")) lists[3].push_back(flag.get<bool>() ? "true" : "false");
    size_t width = 0;
    for (const auto& list : lists)
        for (const std::string& value : list) width = std::max(width, value.size());
    const Json& thresholds = level.at("thresholds");
    std::string out = "    {\n      \"index\": " + std::to_string(level.at("index").get<int>()) +
                      ",\n      \"duration\": " + Decimal(level.at("duration").get<double>()) +
                      ",\n      \"thresholds\": [" + std::to_string(thresholds[0].get<int>()) + ", " +
                      std::to_string(thresholds[1].get<int>()) + ", " +
                      std::to_string(thresholds[2].get<int>()) + "],\n      \"targets\": {\n" +
                      Column("at", lists[0], width) + ",\n" + Column("height", lists[1], width) + ",\n" +
                      Column("kind", lists[2], width);
    if (iced) out += ",\n" + Column("iced", lists[3], width);
    return out + "\n      }\n    }";
}
