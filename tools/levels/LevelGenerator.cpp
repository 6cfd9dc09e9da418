#include "tools/levels/LevelGenerator.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

#include "game/data/EnumHelper.h"
#include "tools/levels/LevelTable.h"
#include "tools/levels/TableJson.h"

namespace {

using Json = StrictJson::Json;
using Formation = LevelDesign::Formation;

// Built on the generator's raw output, not on the standard distributions, so that a design gives the
// same level with every standard library.
class Dice {
public:
    explicit Dice(uint32_t seed) : _engine(seed) {}
    double Unit() { return static_cast<double>(_engine() >> 8) / 16777216.0; }
    double Between(double low, double high) { return low + (high - low) * Unit(); }
    int Count(int low, int high) { return low + static_cast<int>(Unit() * (high - low + 1)); }
    template <class T>
    T Pick(const std::vector<std::pair<T, double>>& weights) {
        double total = 0;
        for (const auto& [value, weight] : weights) total += weight;
        double roll = Unit() * total;
        for (const auto& [value, weight] : weights) {
            if (roll < weight) return value;
            roll -= weight;
        }
        return weights.back().first;
    }

private:
    std::mt19937 _engine;
};

struct Placed {
    double at;
    float height;
    TargetType kind;
    bool iced;
};

double Tenth(double value) { return std::round(value * 10) / 10; }

// The targets of one formation from `start`: where each one enters relative to the first, in time and height.
std::vector<std::pair<double, double>> Shape(Formation formation, Dice& dice) {
    std::vector<std::pair<double, double>> shape;
    switch (formation) {
        case Formation::Single:
            shape.emplace_back(0, 0);
            break;
        case Formation::Row:
            for (int i = 0, n = dice.Count(3, 6); i < n; ++i) shape.emplace_back(0.45 * i, 0);
            break;
        case Formation::Column:
            for (int i = 0, n = dice.Count(3, 5); i < n; ++i) shape.emplace_back(0, 0.9 * i);
            break;
        case Formation::Diagonal: {
            const double slope = dice.Unit() < 0.5 ? 0.7 : -0.7;
            for (int i = 0, n = dice.Count(4, 6); i < n; ++i) shape.emplace_back(0.4 * i, slope * i);
            break;
        }
        case Formation::Arc:
            for (int i = 0, n = dice.Count(5, 7); i < n; ++i)
                shape.emplace_back(0.35 * i, 1.6 * std::sin(std::numbers::pi * i / (n - 1)));
            break;
    }
    return shape;
}

std::string NameOf(TargetType kind) {
    return std::string(Vantora::EnumHelper<TargetType>::GetEnumName(kind));
}

int StarsHeld(const std::vector<Placed>& targets) {
    int stars = 0;
    for (const Placed& target : targets)
        stars += target.kind == TargetType::Star ? 1 : target.kind == TargetType::Cake ? 6 : 0;
    return stars;
}

}  // namespace

Json LevelGenerator::Propose(const LevelDesign& design) {
    Dice dice(design.seed);
    std::vector<Placed> targets;
    for (double start = design.windowStart; start <= design.windowEnd;) {
        const auto shape = Shape(dice.Pick(design.formations), dice);
        double lowest = 0, highest = 0;
        for (const auto& [dt, dy] : shape) {
            lowest = std::min(lowest, dy);
            highest = std::max(highest, dy);
        }
        // The whole formation enters inside the heights; one taller than them is squeezed to fit.
        const double room = design.high - design.low, span = highest - lowest;
        const double squeeze = span > room ? (span > 0 ? room / span : 0) : 1;
        const double base = dice.Between(design.low - lowest * squeeze, design.high - highest * squeeze);
        for (const auto& [dt, dy] : shape) {
            const double at = Tenth(start + dt);
            if (at > design.windowEnd) break;
            const float height =
                static_cast<float>(std::clamp(Tenth(base + dy * squeeze), static_cast<double>(design.low),
                                              static_cast<double>(design.high)));
            const TargetType kind = dice.Pick(design.mix);
            // The roll is made either way, so that the first seconds do not shift the rest of the level.
            const bool iced = dice.Unit() < design.ice;
            targets.push_back({at, height, kind, iced && at >= design.iceFrom});
        }
        start += static_cast<double>(shape.size()) / design.DensityAt(start);
    }
    for (const LevelDesign::Fixed& fixed : design.fixed)
        targets.push_back({fixed.at, fixed.height, fixed.kind, fixed.iced});
    std::stable_sort(targets.begin(), targets.end(),
                     [](const Placed& a, const Placed& b) { return a.at < b.at; });

    const int stars = StarsHeld(targets);
    Json entry = {{"index", design.index},
                  {"duration", design.duration},
                  {"thresholds", {stars / 3, stars / 2, stars * 2 / 3}},
                  {"targets", {{"at", Json::array()}, {"height", Json::array()}, {"kind", Json::array()}}}};
    Json& lists = entry["targets"];
    const bool anyIced = std::ranges::any_of(targets, [](const Placed& t) { return t.iced; });
    if (anyIced) lists["iced"] = Json::array();
    for (const Placed& target : targets) {
        lists["at"].push_back(target.at);
        lists["height"].push_back(target.height);
        lists["kind"].push_back(NameOf(target.kind));
        if (anyIced) lists["iced"].push_back(target.iced);
    }
    // The table's own rules, so that a proposal always goes into levels.json as it is.
    LevelTable::ReadEntry(entry, static_cast<size_t>(design.index - 1));
    return entry;
}

std::vector<LevelDesign> LevelGenerator::ReadDesigns(std::string_view text) {
    rt::Result<Json> file = StrictJson::Parse(text);
    if (!file) table_json::Refuse("designs.json", file.error());
    table_json::RequireKeys(*file, "designs.json", {"designs"});
    const Json& designs = file->at("designs");
    if (!designs.is_array())
        table_json::Refuse("designs.json",
                           "\"designs\" is " + StrictJson::Describe(designs) + ", not an array");
    std::vector<LevelDesign> read;
    for (size_t i = 0; i < designs.size(); ++i)
        read.push_back(LevelDesign::Read(designs[i], "designs.json: design " + std::to_string(i + 1)));
    return read;
}
