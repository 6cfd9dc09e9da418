#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <sstream>
#include <string>

#include "game/data/LevelData.h"
#include "game/data/PlayerPrefManager.h"
#include "game/data/UserData.h"
#include "runtime/storage/KeyValueStore.h"
#include "tests/e2e/ProgramRun.h"

namespace {

namespace fs = std::filesystem;
using e2e::ProgramRun;

const std::string kUserKey(PlayerPrefManager::Key_UserData);
const std::string kLevelKey(PlayerPrefManager::Key_LevelData);
// Two copies of the automatic player's winnable fixture level, numbered 1 and 2.
const std::string kLevels = "--assets " SB_FIXTURES_DIR "/saves";
// A user that root is not: permissions hold for it.
const std::string kAsNobody = "setpriv --reuid=65534 --regid=65534 --clear-groups ";

// That user must reach the game's files, which a checkout in a private folder (mktemp -d) hides.
bool NobodyReachesTheGame() {
    return std::system((kAsNobody + "test -r " SB_FIXTURES_DIR "/saves/Config/Spawn.json -a -r " SB_ASSETS_DIR
                                    "/Config/Spawn.json")
                           .c_str()) == 0;
}

std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

class SavesTest : public ::testing::Test {
protected:
    void SetUp() override {
        data = e2e::TempFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(data);
    }
    void TearDown() override {
        std::error_code ignored;
        fs::permissions(data, fs::perms::owner_all, ignored);
        fs::remove_all(data, ignored);
    }

    fs::path Store() const { return data / "prefs.sqlite3"; }

    // Level 2 is the newest, level 1 not won yet; the tutorial is done.
    void StoreProgress(int level) {
        rt::KeyValueStore store;
        ASSERT_TRUE(store.Open(Store()));
        store.Set(kUserKey,
                  R"({"version":0,"music":0,"level":)" + std::to_string(level) + R"(,"tutorial":false})");
        store.Set(kLevelKey, R"({"version":0,"indexArray":[1,2],"rateArray":[0,0]})");
    }

    ProgramRun PlayLevel(int level, const std::string& user = "") const {
        return e2e::RunGame("--headless --autoplay --lang en --seed 2 --play-level " + std::to_string(level) +
                                " " + kLevels + " --data-dir " + data.string(),
                            user);
    }

    // The main menu for a few seconds.
    ProgramRun ShowMenu(const std::string& user = "") const {
        return e2e::RunGame("--headless --lang en --frames 300 " + kLevels + " --data-dir " + data.string(),
                            user);
    }

    fs::path data;
};

// Both read the records before either wins: each win must survive the other's save.
TEST_F(SavesTest, TwoInstancesOnOneDataFolderKeepBothWins) {
    StoreProgress(2);
    auto first = std::async(std::launch::async, [this] { return PlayLevel(1); });
    auto second = std::async(std::launch::async, [this] { return PlayLevel(2); });
    const ProgramRun one = first.get(), two = second.get();
    ASSERT_EQ(one.exitCode, 0) << one.output;
    ASSERT_EQ(two.exitCode, 0) << two.output;
    for (const ProgramRun* run : {&one, &two}) {
        EXPECT_NE(run->output.find(R"("won":true)"), std::string::npos) << run->output;
        EXPECT_NE(run->output.find(R"("saved":true)"), std::string::npos) << run->output;
    }

    rt::KeyValueStore store;
    ASSERT_TRUE(store.OpenReadOnly(Store()));
    EXPECT_EQ(UserData::Deserialize(store.GetString(kUserKey)).level, 3) << "level 2's win unlocked level 3";
    const LevelData stars = LevelData::Deserialize(store.GetString(kLevelKey));
    ASSERT_EQ(stars.indexArray, (std::vector<int>{1, 2}));
    EXPECT_GT(stars.rateArray[0], 0) << "level 1's stars were lost";
    EXPECT_GT(stars.rateArray[1], 0) << "level 2's stars were lost";
}

// Whatever keeps the game from saving, the player sees the saved progress, is told once on the main
// menu, and a played level is not reported as saved.
TEST_F(SavesTest, AStoreThatCannotBeWrittenIsPlayedWithoutSavingAndThePlayerIsTold) {
    if (!NobodyReachesTheGame()) GTEST_SKIP() << "another user cannot read this checkout's files";
    StoreProgress(3);
    const std::string original = ReadBytes(Store());
    fs::permissions(Store(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    fs::permissions(data, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                              fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);

    const ProgramRun menu = ShowMenu(kAsNobody);
    EXPECT_EQ(menu.exitCode, 0) << menu.output;
    EXPECT_NE(menu.output.find("Told the player: Progress can't be saved: the save folder is read-only."),
              std::string::npos)
        << menu.output;
    EXPECT_EQ(menu.output.find("Told the player", menu.output.find("Told the player") + 1), std::string::npos)
        << "told once";
    EXPECT_NE(menu.output.find("is read-only; it is read as it is"), std::string::npos) << menu.output;

    const ProgramRun played = PlayLevel(3 - 1, kAsNobody);
    EXPECT_EQ(played.exitCode, 0) << played.output;
    EXPECT_NE(played.output.find(R"("won":true)"), std::string::npos) << played.output;
    EXPECT_NE(played.output.find(R"("saved":false)"), std::string::npos) << played.output;
    EXPECT_EQ(ReadBytes(Store()), original);
}

TEST_F(SavesTest, ASaveThisUserMayNotReadIsLeftWhereItIs) {
    if (!NobodyReachesTheGame()) GTEST_SKIP() << "another user cannot read this checkout's files";
    StoreProgress(3);
    const std::string original = ReadBytes(Store());
    fs::permissions(Store(), fs::perms::owner_read | fs::perms::owner_write);
    fs::permissions(data, fs::perms::owner_all | fs::perms::group_all | fs::perms::others_all);

    const ProgramRun menu = ShowMenu(kAsNobody);
    EXPECT_EQ(menu.exitCode, 0) << menu.output;
    EXPECT_NE(menu.output.find("it is left as it is and nothing is saved this run"), std::string::npos)
        << menu.output;
    EXPECT_NE(menu.output.find("Told the player: Progress can't be saved: the saved game can't be opened"),
              std::string::npos)
        << menu.output;
    EXPECT_EQ(ReadBytes(Store()), original);
    for (const auto& entry : fs::directory_iterator(data))
        EXPECT_EQ(entry.path().filename().string().find(".broken-"), std::string::npos) << entry.path();
}

// A real full disk: a tiny file system of this test's own, filled up before the game starts.
TEST_F(SavesTest, AFullDiskAtStartShowsTheSavedProgressAndTellsThePlayer) {
    StoreProgress(3);
    const fs::path disk = data / "disk";
    fs::create_directories(disk);
    const std::string game = std::string(SB_APP_PATH) + " --headless --lang en --frames 300 " + kLevels +
                             " --data-dir " + disk.string();
    const std::string script = "mount -t tmpfs -o size=256k sb-full " + disk.string() + " || exit 77; cp " +
                               Store().string() + " " + disk.string() + "/ && " +
                               "(dd if=/dev/zero of=" + disk.string() +
                               "/filler bs=4k 2>/dev/null; true) && " + game;
    const ProgramRun run = e2e::RunProgram("unshare -m sh -c '" + script + "'", "");
    if (run.exitCode == 77) GTEST_SKIP() << "this machine lets no test mount a file system: " << run.output;
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("Told the player: Progress can't be saved: the disk is full."),
              std::string::npos)
        << run.output;
    EXPECT_EQ(run.output.find("Playing without saving"), std::string::npos) << run.output;
}

TEST_F(SavesTest, AReplayWithoutEndIsRefusedInOneLine) {
    const ProgramRun run = e2e::RunGame("--replay /dev/zero --data-dir " + data.string());
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(
        run.output,
        "sweet-bounce: the replay /dev/zero is refused, larger than 64 MB, more than a replay may take\n");
}

}  // namespace
