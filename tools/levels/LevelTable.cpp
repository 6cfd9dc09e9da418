#include "tools/levels/LevelTable.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <sstream>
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

std::string Number(double value) {
    std::ostringstream text;
    text << value;
    return text.str();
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

void ReadTargets(const Json& targets, const std::string& where, double duration, SpawnConfig& config) {
    RequireKeys(targets, where + ": targets", {"at", "height", "kind"}, {"iced"});
    auto at = Get<std::vector<double>>(targets, "at", where + ": targets");
    auto height = Get<std::vector<double>>(targets, "height", where + ": targets");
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
        const std::string target = where + ": target " + std::to_string(i + 1);
        if (at[i] < 0) Refuse(target, "comes at " + Number(at[i]) + ", before the level starts");
        if (i > 0 && at[i] < at[i - 1]) {
            Refuse(target, "comes at " + Number(at[i]) + ", before target " + std::to_string(i) + " at " +
                               Number(at[i - 1]) + "; positions must not decrease");
        }
        // Compared as the float the game keeps, so a target at exactly the end is allowed.
        if (static_cast<float>(at[i]) > duration) {
            Refuse(target, "comes at " + Number(at[i]) + ", after the level's end at " + Number(duration));
        }
        if (std::abs(height[i]) > LevelTable::kFieldHalfHeight) {
            Refuse(target, "height " + Number(height[i]) + " is outside the field (-" +
                               Number(LevelTable::kFieldHalfHeight) + " to " +
                               Number(LevelTable::kFieldHalfHeight) + ")");
        }
        config.types.push_back(ReadKind(kind[i], target));
        config.xs.push_back(static_cast<float>(at[i]));
        config.ys.push_back(static_cast<float>(height[i]));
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
    auto duration = Get<float>(level, "duration", where);
    if (!(duration > 0)) Refuse(where, "lasts " + Number(duration) + " seconds");
    config.duration = duration;

    auto thresholds = Get<std::vector<int32_t>>(level, "thresholds", where);
    if (thresholds.size() != 3)
        Refuse(where, "has " + std::to_string(thresholds.size()) + " thresholds, not 3");
    config.firstRate = thresholds[0];
    config.secondRate = thresholds[1];
    config.thirdRate = thresholds[2];
    if (config.firstRate < 0 || config.firstRate > config.secondRate ||
        config.secondRate > config.thirdRate) {
        Refuse(where, "thresholds " + std::to_string(config.firstRate) + ", " +
                          std::to_string(config.secondRate) + ", " + std::to_string(config.thirdRate) +
                          " are out of order");
    }
    ReadTargets(level.at("targets"), where, duration, config);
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
