#include "tools/levels/LevelTable.h"

#include <algorithm>
#include <initializer_list>
#include <stdexcept>

#include "game/data/EnumHelper.h"
#include "game/data/StrictJson.h"

namespace {

using Json = StrictJson::Json;

[[noreturn]] void Refuse(const std::string& where, const std::string& problem) {
    throw std::runtime_error(where + ": " + problem);
}

void RequireKeys(const Json& object, const std::string& where,
                 std::initializer_list<std::string_view> required,
                 std::initializer_list<std::string_view> optional = {}) {
    if (!object.is_object()) Refuse(where, "is " + StrictJson::Describe(object) + ", not an object");
    for (const auto& [key, value] : object.items()) {
        if (std::ranges::find(required, key) == required.end() &&
            std::ranges::find(optional, key) == optional.end())
            Refuse(where, "unknown key \"" + key + "\"");
    }
    for (std::string_view key : required) {
        if (!object.contains(key)) Refuse(where, "no \"" + std::string(key) + "\"");
    }
}

template <class T>
T Get(const Json& object, std::string_view key, const std::string& where) {
    T value{};
    std::string problem;
    if (!StrictJson::Read(object.at(key), value, problem))
        Refuse(where, "\"" + std::string(key) + "\" " + problem);
    return value;
}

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

SpawnConfig ReadLevel(const Json& level, size_t position) {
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
    if (auto unplayable = config.CheckPlayable()) Refuse(where, *unplayable);
    if (int stars = MostStars(config.types); config.thirdRate > stars) {
        Refuse(where, "needs " + std::to_string(config.thirdRate) + " for three stars but holds only " +
                          std::to_string(stars));
    }
    return config;
}

}  // namespace

std::vector<SpawnConfig> LevelTable::Read(std::string_view text) {
    std::string problem;
    std::optional<Json> table = StrictJson::Parse(text, problem);
    if (!table) Refuse("levels.json", problem);
    RequireKeys(*table, "levels.json", {"levels"});
    const Json& levels = table->at("levels");
    if (!levels.is_array())
        Refuse("levels.json", "\"levels\" is " + StrictJson::Describe(levels) + ", not an array");
    std::vector<SpawnConfig> configs;
    for (size_t i = 0; i < levels.size(); ++i) configs.push_back(ReadLevel(levels[i], i));
    return configs;
}

std::string LevelTable::Write(std::vector<SpawnConfig>& levels) {
    std::string file = "[\n";
    for (size_t i = 0; i < levels.size(); ++i) {
        file += "  " + Json(levels[i].Serialize()).dump() + (i + 1 < levels.size() ? ",\n" : "\n");
    }
    return file + "]\n";
}
