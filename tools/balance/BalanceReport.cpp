#include "tools/balance/BalanceReport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace balance {

int StarsFor(int score, const Thresholds& thresholds) {
    if (score >= thresholds.third) return 3;
    if (score >= thresholds.second) return 2;
    if (score >= thresholds.first) return 1;
    return 0;
}

int LevelReport::wins() const { return static_cast<int>(std::lround(wonShare() * runs)); }

std::optional<RunResult> ParseRunLine(const std::string& line) {
    const nlohmann::json json = nlohmann::json::parse(line, nullptr, false);
    if (!json.is_object()) return std::nullopt;
    RunResult run;
    try {
        run.level = json.at("level").get<int>();
        run.seed = json.at("seed").get<unsigned>();
        run.score = json.at("score").get<int>();
        run.stars = json.at("stars").get<int>();
        run.won = json.at("won").get<bool>();
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
    if (run.stars < 0 || run.stars > 3) return std::nullopt;
    return run;
}

std::vector<LevelReport> Summarize(const std::vector<RunResult>& runs,
                                   const std::vector<std::pair<int, Thresholds>>& levels) {
    std::vector<LevelReport> reports;
    for (const auto& [level, thresholds] : levels) {
        LevelReport report;
        report.level = level;
        report.thresholds = thresholds;
        std::vector<int> scores;
        std::array<int, 4> stars{};
        for (const RunResult& run : runs) {
            if (run.level != level) continue;
            scores.push_back(run.score);
            ++stars[static_cast<size_t>(StarsFor(run.score, thresholds))];
        }
        if (scores.empty()) continue;
        report.runs = static_cast<int>(scores.size());
        double sum = 0;
        for (int score : scores) sum += score;
        report.mean = sum / report.runs;
        double squares = 0;
        for (int score : scores) squares += (score - report.mean) * (score - report.mean);
        report.spread = std::sqrt(squares / report.runs);
        report.lowest = *std::min_element(scores.begin(), scores.end());
        report.highest = *std::max_element(scores.begin(), scores.end());
        for (size_t i = 0; i < stars.size(); ++i)
            report.starShares[i] = static_cast<double>(stars[i]) / report.runs;
        std::sort(scores.begin(), scores.end());
        report.scores = std::move(scores);
        reports.push_back(report);
    }
    return reports;
}

std::string FormatTable(const std::vector<LevelReport>& reports) {
    std::string table = "level  runs  score mean ± spread  (min-max)   thresholds    0*    1*    2*    3*\n";
    char line[160];
    for (const LevelReport& r : reports) {
        char range[32], thresholds[48];
        std::snprintf(range, sizeof range, "(%d-%d)", r.lowest, r.highest);
        std::snprintf(thresholds, sizeof thresholds, "%d/%d/%d", r.thresholds.first, r.thresholds.second,
                      r.thresholds.third);
        std::snprintf(line, sizeof line,
                      "%5d %5d  %8.1f ± %-6.1f  %-10s  %-11s %4.0f%% %4.0f%% %4.0f%% %4.0f%%\n", r.level,
                      r.runs, r.mean, r.spread, range, thresholds, 100 * r.starShares[0],
                      100 * r.starShares[1], 100 * r.starShares[2], 100 * r.starShares[3]);
        table += line;
    }
    return table;
}

nlohmann::ordered_json ToJson(const std::vector<LevelReport>& reports) {
    nlohmann::ordered_json levels = nlohmann::ordered_json::array();
    for (const LevelReport& r : reports) {
        levels.push_back({{"level", r.level},
                          {"runs", r.runs},
                          {"thresholds", {r.thresholds.first, r.thresholds.second, r.thresholds.third}},
                          {"scoreMean", r.mean},
                          {"scoreSpread", r.spread},
                          {"scoreMin", r.lowest},
                          {"scoreMax", r.highest},
                          {"starShares", r.starShares},
                          {"wonShare", r.wonShare()},
                          {"scores", r.scores}});
    }
    return {{"levels", levels}};
}

}  // namespace balance
