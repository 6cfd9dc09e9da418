#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

struct ProgramRun {
    int exitCode;
    std::string output;
};

// Runs the real program with its standard error folded into the output.
ProgramRun RunProgram(const std::string& arguments) {
    std::string command = std::string(SB_APP_PATH) + " " + arguments + " 2>&1";
    ProgramRun run{-1, ""};
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buffer{};
    while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) run.output.append(buffer.data(), n);
    int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

std::filesystem::path TempDataDir(const std::string& name) {
    auto dir = std::filesystem::temp_directory_path() /
               ("sweet-bounce-e2e-" + name + "-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    return dir;
}

TEST(CommandLineTest, HeadlessRunOf120FramesExitsCleanlyAndKeepsItsLog) {
    auto data = TempDataDir("headless");
    ProgramRun run = RunProgram("--headless --frames 120 --seed 1 --data-dir " + data.string());
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(std::filesystem::exists(data / "log.txt"));
    EXPECT_TRUE(std::filesystem::exists(data / "prefs.sqlite3"));
    std::filesystem::remove_all(data);
}

TEST(CommandLineTest, BadFlagsPrintOneLineAndTheUsageAndExitWith2) {
    ProgramRun run = RunProgram("--headless --frams 3");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.output.substr(0, run.output.find('\n')), "sweet-bounce: unknown option '--frams'");
    EXPECT_NE(run.output.find("usage: sweet-bounce"), std::string::npos);
}

TEST(CommandLineTest, HelpAndVersionExitWith0) {
    ProgramRun help = RunProgram("--help");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_EQ(help.output.rfind("usage: sweet-bounce", 0), 0u);
    ProgramRun version = RunProgram("--version");
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.output, "sweet-bounce " SB_VERSION "\n");
}

}  // namespace
