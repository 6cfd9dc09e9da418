#pragma once
#include <map>
#include <string>
#include <vector>

#include "tools/balance/BalanceReport.h"

// Choosing thresholds on one sample of runs and judging them on another.
namespace balance {

// What a level must give on the validation sample.
struct Goals {
    double wonShare = 0.90;
    // The lower end of the 95% Wilson score interval of the won share must lie above this.
    double wonLowerBound = 0.87;
    double threeStarLow = 0.10, threeStarHigh = 0.60;
};

// What the thresholds are chosen for on the tuning sample: a won share with room for the sampling error
// of a new sample, and three-star shares that fall from the first level of the file to its last, each
// level below the one two before it.
struct Aims {
    double wonShare = 0.95;
    // Where the fall starts and ends (for a level with none two before it: the straight line between).
    double threeStarFirst = 0.55, threeStarLast = 0.14;
    // The least a chain of levels two apart keeps between each of them on its way to the end.
    double smallestStep = 0.005;
};

// The lower end of the Wilson score interval of `successes` in `runs` at z (1.96 for 95%); 0 for no runs.
double WilsonLower(int successes, int runs, double z = 1.96);

// Share of the scores (lowest first) at or above `score`.
double ShareAtLeast(const std::vector<int>& scores, int score);

// New thresholds per level from its tuning runs: the first the highest that keeps the aimed won share;
// the third the one whose three-star share comes nearest the level's aim without rising above that of
// the level two before it, aiming to share what is left of the fall evenly with the later levels two
// apart, and not below what those later levels still need while a share above that exists (so every
// chain is in order on the tuning sample); the second halfway between in share.
// `levelCount` places each level along the fall.
std::map<int, Thresholds> ChooseThresholds(const std::vector<LevelReport>& tuning, int levelCount,
                                           const Aims& aims = {});

struct Verdict {
    int level = 0;
    double wonLower = 0;
    bool won = false, threeStars = false;
    // The three-star share is not above that of the level two before it (or there is none).
    bool strictlyInOrder = false;
    // Above it, but by less than 1.96 standard errors of the difference of the two shares: two samples of
    // the same level differ as much, so a correctly tuned table would miss the strict order by chance.
    bool inOrderWithinError = false;
    bool inOrder() const { return strictlyInOrder || inOrderWithinError; }
    bool right() const { return won && threeStars && inOrder(); }
};

// Each report (with the thresholds it was summarized with) against the goals; a level is in order when its
// three-star share is not above that of the level two before it beyond the sampling error, or there is
// none in the reports.
std::vector<Verdict> Judge(const std::vector<LevelReport>& reports, const Goals& goals = {});

// The reports' table with the Wilson bound and what fails, one line per level, and a closing count.
std::string FormatJudgedTable(const std::vector<LevelReport>& reports, const std::vector<Verdict>& verdicts);

}  // namespace balance
