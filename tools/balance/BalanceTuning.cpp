#include "tools/balance/BalanceTuning.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace balance {
namespace {

// The candidates of a threshold: every score that occurs, and one past the highest.
std::vector<int> Candidates(const std::vector<int>& scores) {
    std::vector<int> candidates(scores.begin(), scores.end());
    candidates.push_back(scores.empty() ? 1 : scores.back() + 1);
    candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
    return candidates;
}

// The candidate in [low, high] whose share is nearest `aim` among those not above `cap`, preferring those
// not below `floor`; `fallback` when none is above `cap`.
int Nearest(const std::vector<int>& scores, int low, int high, double aim, double cap, double floor,
            int fallback) {
    int best = fallback;
    bool bestAboveFloor = false;
    double bestDistance = std::numeric_limits<double>::infinity();
    for (int candidate : Candidates(scores)) {
        if (candidate < low || candidate > high) continue;
        const double share = ShareAtLeast(scores, candidate);
        if (share > cap + 1e-9) continue;
        const bool aboveFloor = share >= floor - 1e-9;
        const double distance = std::abs(share - aim);
        if ((aboveFloor && !bestAboveFloor) || (aboveFloor == bestAboveFloor && distance < bestDistance)) {
            best = candidate;
            bestAboveFloor = aboveFloor;
            bestDistance = distance;
        }
    }
    return best;
}

}  // namespace

double WilsonLower(int successes, int runs, double z) {
    if (runs <= 0) return 0;
    const double n = runs, p = successes / n, z2 = z * z;
    const double centre = p + z2 / (2 * n);
    const double margin = z * std::sqrt(p * (1 - p) / n + z2 / (4 * n * n));
    return (centre - margin) / (1 + z2 / n);
}

double ShareAtLeast(const std::vector<int>& scores, int score) {
    if (scores.empty()) return 0;
    const auto below = std::lower_bound(scores.begin(), scores.end(), score) - scores.begin();
    return static_cast<double>(static_cast<long>(scores.size()) - below) / static_cast<double>(scores.size());
}

std::map<int, Thresholds> ChooseThresholds(const std::vector<LevelReport>& tuning, int levelCount,
                                           const Aims& aims) {
    std::map<int, Thresholds> chosen;
    std::map<int, double> threeStarShares;
    for (const LevelReport& report : tuning) {
        const std::vector<int>& scores = report.scores;
        if (scores.empty()) continue;
        Thresholds t;
        // Scores only grow with play, so the first threshold is the highest that still wins enough.
        for (int candidate : Candidates(scores))
            if (candidate >= 0 && ShareAtLeast(scores, candidate) >= aims.wonShare) t.first = candidate;

        const double along = levelCount > 1 ? static_cast<double>(report.level - 1) / (levelCount - 1) : 0;
        double aim = aims.threeStarFirst + (aims.threeStarLast - aims.threeStarFirst) * along;
        double cap = 1, floor = 0;
        if (const auto before = threeStarShares.find(report.level - 2); before != threeStarShares.end()) {
            // Never above the level two before, so the chain is in order on the tuning sample. What is left
            // of the fall to the line's end is shared evenly among this level and the later ones two apart,
            // and a level of few scores does not drop below what those later levels still need while a
            // share above that exists.
            const int later = (levelCount - report.level) / 2;
            const double room = std::max(0.0, before->second - aims.threeStarLast);
            cap = before->second;
            aim = cap - room / (later + 1);
            floor = aims.threeStarLast + later * aims.smallestStep;
        }
        t.third =
            Nearest(scores, t.first, std::numeric_limits<int>::max(), aim, cap, floor, scores.back() + 1);
        t.third = std::max(t.third, t.first);
        const double won = ShareAtLeast(scores, t.first), three = ShareAtLeast(scores, t.third);
        t.second = Nearest(scores, t.first, t.third, (won + three) / 2, 1, 0, t.first);
        threeStarShares[report.level] = three;
        chosen[report.level] = t;
    }
    return chosen;
}

std::vector<Verdict> Judge(const std::vector<LevelReport>& reports, const Goals& goals) {
    std::vector<Verdict> verdicts;
    std::map<int, const LevelReport*> byLevel;
    for (const LevelReport& report : reports) byLevel[report.level] = &report;
    for (const LevelReport& report : reports) {
        Verdict verdict;
        verdict.level = report.level;
        verdict.wonLower = WilsonLower(report.wins(), report.runs);
        verdict.won = report.wonShare() >= goals.wonShare - 1e-9 && verdict.wonLower > goals.wonLowerBound;
        const double three = report.starShares[3];
        verdict.threeStars = three >= goals.threeStarLow - 1e-9 && three <= goals.threeStarHigh + 1e-9;
        const auto found = byLevel.find(report.level - 2);
        const LevelReport* before = found == byLevel.end() ? nullptr : found->second;
        verdict.strictlyInOrder = !before || three <= before->starShares[3] + 1e-9;
        if (!verdict.strictlyInOrder) {
            const double earlier = before->starShares[3];
            const double error = std::sqrt(three * (1 - three) / std::max(report.runs, 1) +
                                           earlier * (1 - earlier) / std::max(before->runs, 1));
            verdict.inOrderWithinError = three - earlier < 1.96 * error;
        }
        verdicts.push_back(verdict);
    }
    return verdicts;
}

std::string FormatJudgedTable(const std::vector<LevelReport>& reports, const std::vector<Verdict>& verdicts) {
    const std::string table = FormatTable(reports);
    std::string judged;
    size_t start = 0, row = 0;
    int right = 0, strict = 0;
    for (size_t end = table.find('\n'); end != std::string::npos;
         start = end + 1, end = table.find('\n', start)) {
        std::string line = table.substr(start, end - start);
        if (start == 0) {
            judged += line + "  won low  order  fails\n";
            continue;
        }
        const Verdict& v = verdicts[row++];
        std::string fails;
        if (!v.won) fails += " won";
        if (!v.threeStars) fails += " 3*";
        if (!v.inOrder()) fails += " order";
        right += v.right() ? 1 : 0;
        strict += v.right() && v.strictlyInOrder ? 1 : 0;
        char columns[48];
        std::snprintf(columns, sizeof columns, "  %6.1f%%   %-5s", 100 * v.wonLower,
                      v.strictlyInOrder      ? "<="
                      : v.inOrderWithinError ? "~"
                                             : ">");
        judged += line + columns + (fails.empty() ? " -" : fails) + "\n";
    }
    return judged + std::to_string(right) + " of " + std::to_string(verdicts.size()) +
           " levels meet every goal, " + std::to_string(strict) +
           " of them strictly in order (order <=); the others lie above the level two before them by less "
           "than the sampling error (order ~)\n";
}

}  // namespace balance
