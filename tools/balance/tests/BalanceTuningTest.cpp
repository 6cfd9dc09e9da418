#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "tools/balance/BalanceTuning.h"

namespace {

// A level whose runs scored 0, 1, ..., runs - 1.
balance::LevelReport Evenly(int level, int runs) {
    balance::LevelReport report;
    report.level = level;
    report.runs = runs;
    report.scores.resize(static_cast<size_t>(runs));
    std::iota(report.scores.begin(), report.scores.end(), 0);
    return report;
}

TEST(BalanceTuningTest, WilsonLowerBoundsMatchTheFormula) {
    struct Case {
        int wins, runs;
        double lower;
    };
    for (const Case& c : {Case{90, 100, 0.82563}, Case{270, 300, 0.86083}, Case{280, 300, 0.89928},
                          Case{300, 300, 0.98736}, Case{0, 10, 0}, Case{0, 0, 0}}) {
        EXPECT_NEAR(balance::WilsonLower(c.wins, c.runs), c.lower, 1e-5) << c.wins << " of " << c.runs;
    }
}

TEST(BalanceTuningTest, ThresholdsKeepTheWonShareAndFollowTheLineOfThreeStarShares) {
    const auto chosen = balance::ChooseThresholds({Evenly(1, 200), Evenly(2, 200)}, 2, {0.95, 0.40, 0.20});
    ASSERT_EQ(chosen.size(), 2u);
    const balance::Thresholds first = chosen.at(1), second = chosen.at(2);
    // 95% of the scores 0..199 are 10 or more.
    EXPECT_EQ(first.first, 10);
    // Three stars for 40% (the line's start): 80 of 200 at 120 or more.
    EXPECT_EQ(first.third, 120);
    // Two stars halfway in share between won (95%) and three stars (40%): 67.5%, at 65.
    EXPECT_EQ(first.second, 65);
    EXPECT_EQ(second.third, 160) << "20% at the line's end";
    EXPECT_LE(second.first, second.second);
}

TEST(BalanceTuningTest, EachChainOfLevelsTwoApartSharesItsFallEvenly) {
    std::vector<balance::LevelReport> levels;
    for (int level = 1; level <= 5; ++level) levels.push_back(Evenly(level, 100));
    const auto chosen = balance::ChooseThresholds(levels, 5, {0.95, 0.50, 0.10, 0.005});
    // Levels 1, 3, 5: 50%, then what is left down to 10% in two even steps, 30% and 10%.
    EXPECT_EQ(chosen.at(1).third, 50);
    EXPECT_EQ(chosen.at(3).third, 70);
    EXPECT_EQ(chosen.at(5).third, 90);
    // Levels 2, 4: 40% on the line, then the rest of the fall at once.
    EXPECT_EQ(chosen.at(2).third, 60);
    EXPECT_EQ(chosen.at(4).third, 90);
}

TEST(BalanceTuningTest, AChainFallenBelowTheEndStaysInOrder) {
    // Level 1's scores leave no three-star share between 5% and all: it gets 5%, below the end of 10%.
    balance::LevelReport coarse = Evenly(1, 100);
    std::fill(coarse.scores.begin(), coarse.scores.end() - 5, 5);
    std::fill(coarse.scores.end() - 5, coarse.scores.end(), 6);
    const auto chosen =
        balance::ChooseThresholds({coarse, Evenly(2, 100), Evenly(3, 100)}, 5, {0.95, 0.50, 0.10, 0.005});
    EXPECT_EQ(chosen.at(1).third, 6);
    EXPECT_EQ(chosen.at(3).third, 95) << "5%, as level 1";
}

TEST(BalanceTuningTest, ALevelOfFewScoresKeepsWhatTheLaterLevelsOfItsChainNeed) {
    // Level 3 gives three stars to all, 50% or 25% of its runs. Its aim is 50% - 40% / 3 = 36.7%, nearer
    // 25%, but its two later levels need 10% each above the end of 10%: 30% at least.
    balance::LevelReport coarse = Evenly(3, 100);
    std::fill(coarse.scores.begin(), coarse.scores.begin() + 50, 0);
    std::fill(coarse.scores.begin() + 50, coarse.scores.begin() + 75, 1);
    std::fill(coarse.scores.begin() + 75, coarse.scores.end(), 2);
    const auto chosen = balance::ChooseThresholds({Evenly(1, 100), coarse}, 7, {0.95, 0.50, 0.10, 0.10});
    EXPECT_EQ(chosen.at(1).third, 50);
    EXPECT_EQ(chosen.at(3).third, 1) << "50%, not 25%";
}

balance::LevelReport Shares(int level, int runs, double won, double threeStars) {
    balance::LevelReport report;
    report.level = level;
    report.runs = runs;
    report.starShares = {1 - won, 0, won - threeStars, threeStars};
    return report;
}

TEST(BalanceTuningTest, EachGoalIsJudgedOnItsOwn) {
    const std::vector<balance::LevelReport> reports{
        Shares(1, 300, 0.95, 0.40),  // right
        Shares(2, 300, 0.90, 0.30),  // 90% won, but the Wilson bound (86.1%) is not above 87%
        Shares(3, 300, 0.96, 0.45),  // more three stars than level 1, by less than the sampling error
        Shares(4, 300, 0.96, 0.08),  // too few three stars
        Shares(5, 300, 0.89, 0.61),  // too few won, too many three stars, and well above level 3
    };
    const auto verdicts = balance::Judge(reports);
    ASSERT_EQ(verdicts.size(), 5u);
    struct Expected {
        bool won, threeStars, inOrder;
    };
    const Expected expected[] = {{true, true, true},
                                 {false, true, true},
                                 {true, true, true},
                                 {true, false, true},
                                 {false, false, false}};
    for (size_t i = 0; i < verdicts.size(); ++i) {
        SCOPED_TRACE("level " + std::to_string(i + 1));
        EXPECT_EQ(verdicts[i].won, expected[i].won);
        EXPECT_EQ(verdicts[i].threeStars, expected[i].threeStars);
        EXPECT_EQ(verdicts[i].inOrder(), expected[i].inOrder);
        EXPECT_EQ(verdicts[i].right(), expected[i].won && expected[i].threeStars && expected[i].inOrder);
    }
    EXPECT_NEAR(verdicts[1].wonLower, 0.86083, 1e-5);
    const std::string table = balance::FormatJudgedTable(reports, verdicts);
    EXPECT_NE(table.find("2 of 5 levels meet every goal, 1 of them strictly in order"), std::string::npos)
        << table;
    EXPECT_NE(table.find(">     won 3* order\n"), std::string::npos) << table;
    EXPECT_NE(table.find("~     -\n"), std::string::npos) << "level 3 in order within the error: " << table;
}

TEST(BalanceTuningTest, TheOrderHoldsStrictlyOrWithinTheSamplingErrorOfTheDifference) {
    struct Case {
        int runs;
        double before, after;
        bool strictly, withinError;
    };
    for (const Case& c : {
             Case{1000, 0.40, 0.38, true, false},
             Case{1000, 0.40, 0.40, true, false},
             // 1.96 standard errors of the difference are 4.3 points at 1,000 runs a level, 7.9 at 300.
             Case{1000, 0.40, 0.42, false, true},
             Case{1000, 0.40, 0.45, false, false},
             Case{300, 0.40, 0.45, false, true},
             Case{300, 0.40, 0.49, false, false},
         }) {
        SCOPED_TRACE(std::to_string(c.runs) + " runs, " + std::to_string(c.before) + " then " +
                     std::to_string(c.after));
        const auto verdicts =
            balance::Judge({Shares(1, c.runs, 0.95, c.before), Shares(3, c.runs, 0.95, c.after)});
        ASSERT_EQ(verdicts.size(), 2u);
        EXPECT_TRUE(verdicts[0].strictlyInOrder) << "no level two before level 1";
        EXPECT_EQ(verdicts[1].strictlyInOrder, c.strictly);
        EXPECT_EQ(verdicts[1].inOrderWithinError, c.withinError);
        EXPECT_EQ(verdicts[1].inOrder(), c.strictly || c.withinError);
    }
}

}  // namespace
