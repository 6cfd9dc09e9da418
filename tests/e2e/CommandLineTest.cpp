#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "runtime/platform/BuildInfo.h"
#include "tests/e2e/ProgramRun.h"

namespace {

using e2e::ProgramRun;

TEST(CommandLineTest, HeadlessRunOf120FramesExitsCleanlyAndKeepsItsLog) {
    auto data = e2e::TempFolder("headless");
    ProgramRun run = e2e::RunGame("--headless --frames 120 --seed 1 --data-dir " + data.string());
    EXPECT_EQ(run.exitCode, 0) << run.output;
    std::string firstLine;
    std::getline(std::ifstream(data / "log.txt"), firstLine);
    EXPECT_EQ(firstLine,
              "info: Sweet Bounce " + rt::BuildInfo::Describe() + " starting; data in " + data.string());
    EXPECT_TRUE(std::filesystem::exists(data / "prefs.sqlite3"));
    std::filesystem::remove_all(data);
}

TEST(CommandLineTest, BadFlagsPrintOneLineAndTheUsageAndExitWith2) {
    ProgramRun run = e2e::RunGame("--headless --frams 3");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.output.substr(0, run.output.find('\n')), "sweet-bounce: unknown option '--frams'");
    EXPECT_NE(run.output.find("usage: sweet-bounce"), std::string::npos);
}

TEST(CommandLineTest, HelpAndVersionExitWith0) {
    ProgramRun help = e2e::RunGame("--help");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_EQ(help.output.rfind("usage: sweet-bounce", 0), 0u);
    // Which languages come with texts, and what the others show.
    EXPECT_NE(help.output.find("zh-Hans or zh-Hant; fr, de, es, it, pt, ru, ja and ko\n"
                               "                     have no texts yet and show English"),
              std::string::npos);
    ProgramRun version = e2e::RunGame("--version");
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.output, "sweet-bounce " + rt::BuildInfo::Describe() + "\n");
    EXPECT_THAT(version.output,
                ::testing::MatchesRegex("sweet-bounce [0-9.]+ \\(commit ([0-9a-f]{12}|unknown)\\)\n"));
}

TEST(CommandLineTest, BadGameSessionFlagsAreRefusedWithOneLineAndExitCode2) {
    const struct {
        const char* arguments;
        const char* error;
    } cases[] = {
        {"--play-level", "sweet-bounce: option '--play-level' needs a value"},
        {"--play-level two", "sweet-bounce: bad value 'two' for option '--play-level'"},
        {"--play-level=-1", "sweet-bounce: bad value '-1' for option '--play-level'"},
        {"--record", "sweet-bounce: option '--record' needs a value"},
        {"--assets /no/such/folder", "sweet-bounce: bad value '/no/such/folder' for option '--assets'"},
        {"--replay a.replay --autoplay",
         "sweet-bounce: option '--replay' takes the session's options from its file: drop --play-level, "
         "--autoplay and --record"},
    };
    for (const auto& c : cases) {
        ProgramRun run = e2e::RunGame(std::string("--headless ") + c.arguments);
        EXPECT_EQ(run.exitCode, 2) << c.arguments;
        EXPECT_EQ(run.output.substr(0, run.output.find('\n')), c.error) << c.arguments;
        EXPECT_NE(run.output.find("--play-level N"), std::string::npos) << "the usage names the game's flags";
    }
}

TEST(CommandLineTest, PlayingALevelTheLevelFileLacksIsRefusedAndSavesNothing) {
    auto data = e2e::TempFolder("nolevel");
    ProgramRun run = e2e::RunGame("--headless --autoplay --play-level 999 --data-dir " + data.string());
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.output.find("sweet-bounce: the level file has no level 999"), std::string::npos)
        << run.output;
    EXPECT_EQ(run.output.find("{\"level\""), std::string::npos) << "no result line for a level never played";
    std::filesystem::remove_all(data);
}

}  // namespace
