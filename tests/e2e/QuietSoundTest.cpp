/*
 * Runs the real game for three frames on a dummy video driver, with ALSA pointed at an empty
 * configuration, and counts the lines it prints about sound. Both tests start it through
 * RunInWindow, which needs the folder and environment prepared by SetUp. They then compare line
 * counts from LinesWith.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/e2e/ProgramRun.h"

namespace {

// A window on SDL's dummy video, and ALSA with no devices at all: a machine without a sound card,
// whatever this one has.
class QuietSoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        _folder = e2e::TempFolder("sound");
        std::filesystem::create_directories(_folder);
        // The temporary stream leaves an empty file behind; the folder must exist first, as an
        // ofstream creates no directories.
        std::ofstream(_folder / "no-cards.conf").flush();
        _environment = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=alsa ALSA_CONFIG_PATH=" +
                       (_folder / "no-cards.conf").string();
    }
    void TearDown() override { std::filesystem::remove_all(_folder); }

    e2e::ProgramRun RunInWindow(const std::string& flags) {
        return e2e::RunGame("--frames 3 --data-dir " + (_folder / "data").string() + " " + flags,
                            _environment);
    }

    std::filesystem::path _folder;
    std::string _environment;
};

int LinesWith(const std::string& output, const std::string& part) {
    std::istringstream lines(output);
    int count = 0;
    // Adds 0 or 1 for each line, so a line holding the part twice still counts once.
    for (std::string line; std::getline(lines, line);) count += line.find(part) != std::string::npos;
    return count;
}

TEST_F(QuietSoundTest, WithoutASoundCardOneLineSaysSoAndTheLibrariesKeepQuiet) {
    e2e::ProgramRun run = RunInWindow("");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(LinesWith(run.output, "No sound device"), 1) << run.output;
    EXPECT_EQ(LinesWith(run.output, "ALSA lib"), 0) << run.output;
    EXPECT_EQ(LinesWith(run.output, "Drawing with the"), 1)
        << "the game's own lines still reach the terminal";
}

TEST_F(QuietSoundTest, MutedTheGameOpensNoSoundDevice) {
    e2e::ProgramRun run = RunInWindow("--mute");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // This shorter text also matches inside "No sound device", so even that notice must be absent
    // when muted.
    EXPECT_EQ(LinesWith(run.output, "sound device"), 0) << run.output;
    EXPECT_EQ(LinesWith(run.output, "ALSA"), 0) << run.output;
}

}  // namespace
