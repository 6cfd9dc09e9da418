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
    ProgramRun version = e2e::RunGame("--version");
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.output, "sweet-bounce " + rt::BuildInfo::Describe() + "\n");
    EXPECT_THAT(version.output,
                ::testing::MatchesRegex("sweet-bounce [0-9.]+ \\(commit ([0-9a-f]{12}|unknown)\\)\n"));
}

}  // namespace
