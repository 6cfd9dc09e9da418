#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/e2e/ProgramRun.h"

namespace {

// One row of a soak's figures, as the program prints it.
struct SoakRow {
    int battles = 0, won = 0, lost = 0;
    long long frames = 0, objects = 0, unpooled = 0, pooled = 0, rssKiB = 0, nsPerFrame = 0;
    // Parked and live objects per template.
    std::map<std::string, std::pair<long long, long long>> pools;

    long long live() const {
        long long sum = 0;
        for (const auto& [path, count] : pools) sum += count.second;
        return sum;
    }
};

std::vector<SoakRow> ReadRows(const std::string& output) {
    std::vector<SoakRow> rows;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        const std::string poolsLabel = "  pools (parked/live):";
        if (line.rfind(poolsLabel, 0) == 0 && !rows.empty()) {
            words.ignore(static_cast<std::streamsize>(poolsLabel.size()));
            std::string path;
            long long parked = 0, live = 0;
            char slash = 0;
            while (words >> path >> parked >> slash >> live) rows.back().pools[path] = {parked, live};
            continue;
        }
        SoakRow row;
        if (words >> row.battles >> row.won >> row.lost >> row.frames >> row.objects >> row.unpooled >>
            row.pooled >> row.rssKiB >> row.nsPerFrame)
            rows.push_back(row);
    }
    return rows;
}

// Short fixture levels with every kind of target, where the automatic player both wins and loses.
TEST(SoakTest, TwentyBattlesLeaveNothingGrowingBehind) {
    const auto data = e2e::TempFolder("soak");
    const e2e::ProgramRun run = e2e::RunGame(
        "--headless --soak 20 --report-every 10 --seed 2 --assets " SB_FIXTURES_DIR "/soak --data-dir " +
        data.string());
    std::filesystem::remove_all(data);
    // A sanitizer's report ends the program with an error.
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::vector<SoakRow> rows = ReadRows(run.output);
    ASSERT_EQ(rows.size(), 2u) << run.output;
    const SoakRow &warm = rows[0], &last = rows[1];
    EXPECT_EQ(warm.battles, 10);
    EXPECT_EQ(last.battles, 20);
    EXPECT_EQ(last.won + last.lost, 20);
    EXPECT_GT(last.frames, warm.frames);
    EXPECT_GT(last.nsPerFrame, 0);
    ASSERT_FALSE(last.pools.empty()) << run.output;

    // Every row is taken as a battle begins, where the battles before have put everything away. A
    // leak of one object a battle would add ten; what varies is the result panel still closing and the
    // pool's high-water marks.
    EXPECT_LE(last.unpooled, warm.unpooled + 2) << run.output;
    EXPECT_LE(last.live(), warm.live() + 3) << run.output;
    for (const auto& [path, count] : last.pools) {
        const auto before = warm.pools.find(path);
        const long long made = count.first + count.second;
        const long long madeBefore =
            before == warm.pools.end() ? 0 : before->second.first + before->second.second;
        EXPECT_LE(made, madeBefore + 4) << path << "\n" << run.output;
    }
}

TEST(SoakTest, BadSoakFlagsAreRefusedWithOneLine) {
    struct Case {
        const char* arguments;
        const char* error;
    };
    for (const Case& c : {
             Case{"--soak 0", "bad value '0' for option '--soak'"},
             Case{"--soak many", "bad value 'many' for option '--soak'"},
             Case{"--soak 5 --report-every 0", "bad value '0' for option '--report-every'"},
             Case{"--soak 5 --play-level 1",
                  "option '--soak' plays from the main menu: drop --play-level and --replay"},
             Case{"--report-every 5", "option '--report-every' goes with --soak"},
         }) {
        const e2e::ProgramRun run = e2e::RunGame(std::string("--headless ") + c.arguments);
        EXPECT_EQ(run.exitCode, 2) << c.arguments;
        EXPECT_EQ(run.output.substr(0, run.output.find('\n')), std::string("sweet-bounce: ") + c.error)
            << c.arguments;
    }
}

}  // namespace
