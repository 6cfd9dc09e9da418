/*
 * Plays sessions with the real program, replays the files they leave and compares both runs by
 * result line, saved records and last frame. Record and Replay write to separate folders, and the
 * helpers at the top read the results back from those folders and from the printed output. The
 * replay tests first record a session and then feed its file, intact or altered, to a second run.
 * One session plays a level directly, another goes through the menus.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>

#include "game/data/PlayerPrefManager.h"
#include "runtime/storage/PlayerPrefs.h"
#include "tests/e2e/ProgramRun.h"

namespace {

using e2e::ProgramRun;

// Reads in binary so that screenshots and replays compare byte for byte. A file that cannot be
// opened gives an empty string.
std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The three saved records a data directory ends with.
std::map<std::string, std::string> SavedRecords(const std::filesystem::path& data) {
    std::map<std::string, std::string> saved;
    EXPECT_TRUE(rt::PlayerPrefs::OpenReadOnly(data / "prefs.sqlite3"));
    // The default "(absent)" keeps a missing record apart from one saved as empty text.
    for (std::string_view key : {PlayerPrefManager::Key_UserData, PlayerPrefManager::Key_SettingData,
                                 PlayerPrefManager::Key_LevelData})
        saved[std::string(key)] = rt::PlayerPrefs::GetString(key, "(absent)");
    // The store is opened and closed through static calls, so one directory is closed before the
    // next call opens another.
    rt::PlayerPrefs::Close();
    return saved;
}

// The result line among what the program printed.
std::string ResultLine(const std::string& output) {
    const size_t at = output.find("{\"level\"");
    // When no newline follows, find gives npos, and npos - at still exceeds what is left, so
    // substr takes the rest of the output.
    return at == std::string::npos ? "" : output.substr(at, output.find('\n', at) - at);
}

class ReplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        recorded = e2e::TempFolder("recorded");
        replayed = e2e::TempFolder("replayed");
        std::filesystem::create_directories(recorded);
        file = recorded / "kept.replay";
    }
    void TearDown() override {
        std::filesystem::remove_all(recorded);
        std::filesystem::remove_all(replayed);
    }
    // The automatic player's session on the fixture copy of level 1, kept in `file`.
    ProgramRun Record() {
        return e2e::RunGame("--headless --autoplay --play-level 1 --seed 2 --assets " SB_FIXTURES_DIR
                            "/autoplay --data-dir " +
                            recorded.string() + " --record " + file.string() + " --screenshot " +
                            (recorded / "last.png").string());
    }
    // Level, seed and assets folder are not repeated on this command line, unlike in Record; the
    // replay file is the only thing handed over from the first run.
    ProgramRun Replay(const std::filesystem::path& replay) {
        return e2e::RunGame("--replay " + replay.string() + " --data-dir " + replayed.string() +
                            " --screenshot " + (replayed / "last.png").string());
    }

    std::filesystem::path recorded, replayed, file;
};

TEST_F(ReplayTest, AReplayedSessionEndsInTheSameScoreSavedRecordsAndLastFrame) {
    const ProgramRun played = Record();
    ASSERT_EQ(played.exitCode, 0) << played.output;
    const std::string result = ResultLine(played.output);
    ASSERT_NE(result, "") << played.output;
    EXPECT_EQ(ReadFile(file), ReadFile(recorded / "last-session.replay"))
        << "the data directory keeps the last session as well";

    const ProgramRun again = Replay(file);
    ASSERT_EQ(again.exitCode, 0) << again.output;
    EXPECT_EQ(ResultLine(again.output), result) << "the same score, stars and number of frames";
    EXPECT_EQ(SavedRecords(replayed), SavedRecords(recorded));
    const std::string first = ReadFile(recorded / "last.png"), second = ReadFile(replayed / "last.png");
    // Two missing screenshots would both read as empty strings and compare equal, so the first
    // must have content before the comparison means anything.
    ASSERT_FALSE(first.empty());
    EXPECT_TRUE(first == second) << "the last frames differ";
    EXPECT_FALSE(std::filesystem::exists(replayed / "last-session.replay"))
        << "a replay keeps no session of its own";
}

TEST_F(ReplayTest, ADamagedReplayIsRefusedWithItsLineNumber) {
    ASSERT_EQ(Record().exitCode, 0);
    std::string text = ReadFile(file);
    // Line 40 lies among the frames: the header has eleven lines.
    size_t at = 0;
    for (int line = 1; line < 40; ++line) at = text.find('\n', at) + 1;
    // The newline stays in place, so the later lines keep their numbers.
    text.replace(at, text.find('\n', at) - at, "frame 29 garbled");
    const auto damaged = recorded / "damaged.replay";
    // The temporary stream closes at the end of the statement, so the whole file is written before
    // the program opens it.
    std::ofstream(damaged) << text;
    const ProgramRun refused = Replay(damaged);
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_NE(refused.output.find("sweet-bounce: the replay " + damaged.string() +
                                  " is refused, line 40: a damaged \"frame\" line"),
              std::string::npos)
        << refused.output;
    EXPECT_EQ(ResultLine(refused.output), "") << "nothing was played";

    const auto later = recorded / "later.replay";
    std::ofstream(later) << "sweet-bounce-replay 9\n" << text.substr(text.find('\n') + 1);
    const ProgramRun newer = Replay(later);
    EXPECT_EQ(newer.exitCode, 1);
    EXPECT_NE(newer.output.find("line 1: a replay of version 9; this game plays version 1"),
              std::string::npos)
        << newer.output;
}

// Unlike Record, this run gets no --play-level and no --record, so the replay uses the session
// file that the data directory keeps.
TEST_F(ReplayTest, TheDemonstrationPlaysFromTheMenuAndItsClicksReplay) {
    // The fixture file holds level 1 only: won, its next button leads back to the menu, where the
    // demonstration opens level 1 again.
    const std::string common = " --screenshot ";
    const ProgramRun played = e2e::RunGame(
        "--headless --autoplay --seed 3 --frames 3600 --assets " SB_FIXTURES_DIR "/autoplay --data-dir " +
        recorded.string() + common + (recorded / "last.png").string());
    ASSERT_EQ(played.exitCode, 0) << played.output;
    const auto saved = SavedRecords(recorded);
    // Matches the saved text literally, so the order of the fields and the lack of spaces count
    // too.
    EXPECT_NE(saved.at("Key_UserData").find("\"level\":2,\"tutorial\":false"), std::string::npos)
        << "level 1 was won from the menu: " << saved.at("Key_UserData");
    EXPECT_EQ(saved.at("Key_LevelData").find("\"rateArray\":[0]"), std::string::npos)
        << saved.at("Key_LevelData");
    EXPECT_NE(ReadFile(recorded / "last-session.replay").find(" MouseDown "), std::string::npos)
        << "the menus were clicked with the mouse";

    const ProgramRun again = Replay(recorded / "last-session.replay");
    ASSERT_EQ(again.exitCode, 0) << again.output;
    EXPECT_EQ(SavedRecords(replayed), saved);
    EXPECT_TRUE(ReadFile(recorded / "last.png") == ReadFile(replayed / "last.png"))
        << "the last frames differ";
}

}  // namespace
