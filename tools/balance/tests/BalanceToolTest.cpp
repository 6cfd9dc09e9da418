#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "tools/balance/BalanceReport.h"

namespace {

TEST(BalanceReportTest, ResultLinesAreReadAndDamagedOnesRefused) {
    const auto run =
        balance::ParseRunLine(R"({"level":3,"seed":7,"score":12,"stars":2,"won":true,"frames":99})");
    ASSERT_TRUE(run);
    EXPECT_EQ(run->level, 3);
    EXPECT_EQ(run->seed, 7u);
    EXPECT_EQ(run->score, 12);
    EXPECT_EQ(run->stars, 2);
    EXPECT_TRUE(run->won);
    for (const char* damaged : {"", "info: starting", R"({"level":3,"seed":7,"score":12})",
                                R"({"level":3,"seed":7,"score":"12","stars":2,"won":true})",
                                R"({"level":3,"seed":7,"score":12,"stars":4,"won":true})"})
        EXPECT_FALSE(balance::ParseRunLine(damaged)) << damaged;
}

TEST(BalanceReportTest, EachLevelGetsItsScoreMeanSpreadAndStarShares) {
    const std::vector<balance::RunResult> runs{
        {1, 1, 2, 0, false}, {1, 2, 4, 1, true}, {1, 3, 6, 3, true}, {1, 4, 8, 3, true}, {2, 1, 5, 1, true},
    };
    const auto reports = balance::Summarize(runs, {{1, {3, 5, 6}}, {2, {4, 8, 9}}, {3, {1, 2, 3}}});
    ASSERT_EQ(reports.size(), 2u) << "a level without runs has no report";
    const balance::LevelReport& first = reports[0];
    EXPECT_EQ(first.level, 1);
    EXPECT_EQ(first.runs, 4);
    EXPECT_DOUBLE_EQ(first.mean, 5);
    EXPECT_DOUBLE_EQ(first.spread, std::sqrt(5.0));
    EXPECT_EQ(first.lowest, 2);
    EXPECT_EQ(first.highest, 8);
    EXPECT_EQ(first.starShares, (std::array<double, 4>{0.25, 0.25, 0, 0.5}));
    EXPECT_DOUBLE_EQ(first.wonShare(), 0.75);
    EXPECT_EQ(first.scores, (std::vector<int>{2, 4, 6, 8}));
    EXPECT_EQ(reports[1].starShares, (std::array<double, 4>{0, 1, 0, 0}));
    EXPECT_DOUBLE_EQ(reports[1].spread, 0);
}

std::string ReadAll(FILE* pipe) {
    std::string text;
    std::array<char, 4096> buffer{};
    while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) text.append(buffer.data(), n);
    return text;
}

TEST(BalanceToolTest, TwoLevelsOfTwoRunsEachGiveTheTableTheJsonAndThePlot) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("sweet-bounce-balance-test-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const std::string command = std::string(SB_BALANCE_PATH) +
                                " --seeds 1-2 --levels 1-2 --jobs 2 --assets " +
                                SB_FIXTURES_DIR "/balance --json " + (dir / "report.json").string() +
                                " --plot " + (dir / "report.png").string() + " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    const std::string table = ReadAll(pipe);
    ASSERT_EQ(pclose(pipe), 0) << table;

    std::istringstream lines(table);
    std::string header, level1, level2, more;
    std::getline(lines, header);
    std::getline(lines, level1);
    std::getline(lines, level2);
    EXPECT_NE(header.find("thresholds"), std::string::npos) << table;
    EXPECT_EQ(level1.rfind("    1     2 ", 0), 0u) << table;
    EXPECT_NE(level1.find("1/2/3"), std::string::npos) << "the fixture level's thresholds";
    EXPECT_EQ(level2.rfind("    2     2 ", 0), 0u) << table;
    EXPECT_NE(level2.find("2/3/4"), std::string::npos);
    std::getline(lines, more);
    EXPECT_NE(more.find("levels meet every goal"), std::string::npos) << table;

    std::ifstream file(dir / "report.json");
    const nlohmann::json json = nlohmann::json::parse(file, nullptr, false);
    ASSERT_TRUE(json.is_object());
    const nlohmann::json& levels = json["validation"]["levels"];
    ASSERT_EQ(levels.size(), 2u);
    EXPECT_EQ(json["validation"]["seeds"], "1-2");
    EXPECT_EQ(json["runs"].size(), 4u) << "every run is kept for --reuse";
    for (int i = 0; i < 2; ++i) {
        const auto& level = levels[i];
        EXPECT_EQ(level["level"], i + 1);
        EXPECT_EQ(level["runs"], 2);
        double shares = 0;
        for (double share : level["starShares"]) shares += share;
        EXPECT_DOUBLE_EQ(shares, 1);
        EXPECT_LE(level["scoreMin"].get<int>(), level["scoreMax"].get<int>());
        EXPECT_EQ(level["scores"].size(), 2u);
    }
    EXPECT_EQ(levels[1]["thresholds"], nlohmann::json::array({2, 3, 4}));
    EXPECT_GT(std::filesystem::file_size(dir / "report.png"), 100u);
    std::filesystem::remove_all(dir);
}

// The tool's output and exit code for these arguments, run on the fixture levels.
std::pair<std::string, int> Balance(const std::string& arguments) {
    FILE* pipe = popen(
        (std::string(SB_BALANCE_PATH) + " --assets " SB_FIXTURES_DIR "/balance " + arguments + " 2>/dev/null")
            .c_str(),
        "r");
    if (!pipe) return {"", -1};
    std::string output = ReadAll(pipe);
    return {output, WEXITSTATUS(pclose(pipe))};
}

TEST(BalanceToolTest, TuningChoosesOnItsSeedsAndKeptRunsAreNotPlayedAgain) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("sweet-bounce-balance-tune-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const std::string json = (dir / "tuned.json").string();
    const auto [tuned, status] = Balance("--levels 1-2 --tune 1-3 --seeds 4-6 --jobs 2 --json " + json);
    ASSERT_EQ(status, 0) << tuned;
    EXPECT_NE(tuned.find("Tuned on seeds 1-3:"), std::string::npos) << tuned;
    EXPECT_NE(tuned.find("Validated on seeds 4-6:"), std::string::npos) << tuned;
    std::ifstream file(json);
    const nlohmann::json report = nlohmann::json::parse(file, nullptr, false);
    ASSERT_TRUE(report.is_object());
    EXPECT_EQ(report["runs"].size(), 12u);
    EXPECT_EQ(report["thresholds"].size(), 2u);
    EXPECT_EQ(report["tuning"]["seeds"], "1-3");

    // With every run kept, no game is needed: a program that cannot start would fail each run.
    const auto [again, againStatus] =
        Balance("--levels 1-2 --tune 1-3 --seeds 4-6 --reuse " + json + " --game /nonexistent/sweet-bounce");
    EXPECT_EQ(againStatus, 0);
    EXPECT_EQ(again, tuned);
    // A seed the report does not hold is played, and fails here.
    EXPECT_EQ(Balance("--levels 1 --seeds 4-7 --reuse " + json + " --game /nonexistent/sweet-bounce").second,
              1);
    std::filesystem::remove_all(dir);
}

TEST(BalanceToolTest, BadFlagsAreRefusedWithTheUsage) {
    for (const char* arguments : {"--seeds 0-3", "--levels 5-2", "--jobs", "--frobnicate 1", "--runs 5",
                                  "--tune 1-10 --seeds 10-20"}) {
        FILE* pipe = popen((std::string(SB_BALANCE_PATH) + " " + arguments + " 2>&1").c_str(), "r");
        ASSERT_NE(pipe, nullptr);
        const std::string output = ReadAll(pipe);
        const int status = pclose(pipe);
        EXPECT_EQ(WEXITSTATUS(status), 2) << arguments;
        EXPECT_EQ(output.rfind("sweet-bounce-balance: ", 0), 0u) << output;
        EXPECT_NE(output.find("usage: sweet-bounce-balance"), std::string::npos) << output;
    }
}

}  // namespace
