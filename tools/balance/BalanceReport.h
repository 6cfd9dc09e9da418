#pragma once
#include <array>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

// What the balance tool makes of many automatic plays of each level.
namespace balance {

// One play, as the game's result line gives it.
struct RunResult {
    int level = 0;
    unsigned seed = 0;
    int score = 0;
    int stars = 0;
    bool won = false;
};

struct Thresholds {
    int first = 0, second = 0, third = 0;
};

// The stars a score earns, as the battle counts them.
int StarsFor(int score, const Thresholds& thresholds);

struct LevelReport {
    int level = 0;
    Thresholds thresholds;
    int runs = 0;
    double mean = 0;
    // Standard deviation of the score.
    double spread = 0;
    int lowest = 0, highest = 0;
    // Share of runs (0 to 1) that ended with 0, 1, 2 and 3 stars.
    std::array<double, 4> starShares{};
    // Every run's score, lowest first: what new thresholds are tried against.
    std::vector<int> scores;
    double wonShare() const { return 1 - starShares[0]; }
    int wins() const;
};

// The result line of one play ({"level":..,"seed":..,"score":..,"stars":..,"won":..}), or none when the
// line is not one.
std::optional<RunResult> ParseRunLine(const std::string& line);

// One report per level that has runs, in level order, the stars counted from each score against the
// level's thresholds (which may be new ones, not those the runs were played with).
std::vector<LevelReport> Summarize(const std::vector<RunResult>& runs,
                                   const std::vector<std::pair<int, Thresholds>>& levels);

// The table for a person: one line per level.
std::string FormatTable(const std::vector<LevelReport>& reports);
nlohmann::ordered_json ToJson(const std::vector<LevelReport>& reports);

}  // namespace balance
