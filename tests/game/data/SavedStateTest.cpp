#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <regex>
#include <sstream>
#include <thread>

#include "game/battle/BattleSession.h"
#include "game/data/GameSession.h"
#include "game/data/MainPageItemData.h"
#include "game/data/MainPageItemDataManager.h"
#include "game/data/PlayerPrefManager.h"
#include "runtime/audio/AudioMixer.h"
#include "runtime/core/Engine.h"
#include "runtime/core/Log.h"
#include "runtime/resources/Resources.h"
#include "runtime/storage/KeyValueStore.h"
#include "runtime/storage/PlayerPrefs.h"
#include "tests/game/battle/RatedLevel.h"

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

const std::string kUserKey(PlayerPrefManager::Key_UserData);
const std::string kSettingKey(PlayerPrefManager::Key_SettingData);
const std::string kLevelKey(PlayerPrefManager::Key_LevelData);

std::shared_ptr<MainPageItemData> Page(int index, int rate) {
    auto data = std::make_shared<MainPageItemData>();
    data->index = index;
    data->rate = rate;
    return data;
}

float Volume(const char* mixerPath) {
    float decibels = 1;
    auto mixer = rt::Resources::Load<rt::AudioMixer>(mixerPath);
    if (mixer) mixer->GetFloat("Volume", decibels);
    return decibels;
}

std::vector<std::pair<int, int>> Pages(const std::vector<std::shared_ptr<MainPageItemData>>& datas) {
    std::vector<std::pair<int, int>> pages;
    for (const auto& data : datas) pages.emplace_back(data->index, data->rate);
    return pages;
}

class SavedStateTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "sb-saved-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        _directory = pattern;
        ASSERT_TRUE(rt::PlayerPrefs::Open(_directory / "prefs.sqlite3"));
    }

    void TearDown() override {
        rt::Resources::SetRoots({SB_ASSETS_DIR, SB_GENERATED_ASSETS_DIR});
        rt::Resources::ClearCache();  // the mixers read their stored level again
        rt::PlayerPrefs::Close();
        fs::remove_all(_directory);
    }

    void Restart() {
        rt::PlayerPrefs::Close();
        ASSERT_TRUE(rt::PlayerPrefs::Open(_directory / "prefs.sqlite3"));
        PlayerPrefManager::ForgetLastRead();
    }

    // The session's records read from the store, as the game reads them at start.
    static void ReadSession() {
        GameSession::userData = PlayerPrefManager::GetUserData();
        GameSession::settingData = PlayerPrefManager::GetSettingData();
    }

    // Plays level `index` to a win with `stars` stars, as the battle handler ends a battle.
    static void Win(int index, int stars) {
        BattleSession::Init(RatedLevel(index, 1, 2, 3));
        BattleSession::setScore(stars);
        BattleSession::Win();
    }

    // The level pages' first visit: an entry for every level of the file.
    static void VisitLevelPages(int levels) {
        for (int index = 1; index <= levels; ++index) MainPageItemDataManager::GetInstance().GetData(index);
    }

    // The backup keys named by the errors of the capture, in order.
    static std::vector<std::string> BackupKeys(const rt::Log::Capture& log) {
        static const std::regex kept(R"re(kept under "([^"]+)")re");
        std::vector<std::string> keys;
        for (const auto& entry : log.entries()) {
            std::smatch match;
            if (entry.level == rt::LogLevel::Error && std::regex_search(entry.message, match, kept))
                keys.push_back(match[1]);
        }
        return keys;
    }

    rt::Engine engine;
    fs::path _directory;
};

TEST_F(SavedStateTest, FirstRunReadsConstructionValuesAndSavesOnlyTheSettings) {
    rt::Resources::Load<rt::AudioMixer>("Audio/Mixer/MusicMixer")->SetFloat("Volume", -20);
    rt::Resources::Load<rt::AudioMixer>("Audio/Mixer/SoundMixer")->SetFloat("Volume", -20);
    rt::Log::Capture log;
    ReadSession();
    EXPECT_EQ(GameSession::userData.music, 0);
    EXPECT_EQ(GameSession::userData.level, 1);
    EXPECT_TRUE(GameSession::userData.tutorial);
    EXPECT_TRUE(GameSession::settingData.playMusic);
    EXPECT_TRUE(GameSession::settingData.playSound);
    EXPECT_EQ(Volume("Audio/Mixer/MusicMixer"), 0);
    EXPECT_EQ(Volume("Audio/Mixer/SoundMixer"), 0);
    EXPECT_TRUE(PlayerPrefManager::GetPageDatas().empty());

    // Catching up with other windows adds nothing either.
    GameSession::CatchUp();
    EXPECT_FALSE(rt::PlayerPrefs::HasKey(kUserKey));
    EXPECT_FALSE(rt::PlayerPrefs::HasKey(kLevelKey));
    EXPECT_EQ(rt::PlayerPrefs::GetString(kSettingKey), R"({"version":0,"playMusic":true,"playSound":true})");
    EXPECT_EQ(log.Count(rt::LogLevel::Error), 0u);
}

TEST_F(SavedStateTest, EveryChangeIsStoredInTheRecordsExactText) {
    GameSession::userData.SetMusic(1);
    EXPECT_EQ(rt::PlayerPrefs::GetString(kUserKey), R"({"version":0,"music":1,"level":1,"tutorial":true})");
    GameSession::userData.SetTutorial(false);
    GameSession::userData.AddLevel();
    EXPECT_EQ(rt::PlayerPrefs::GetString(kUserKey), R"({"version":0,"music":1,"level":2,"tutorial":false})");
    GameSession::userData.SetLevel(7);
    EXPECT_EQ(rt::PlayerPrefs::GetString(kUserKey), R"({"version":0,"music":1,"level":7,"tutorial":false})");

    GameSession::settingData.SetMusic(false);
    EXPECT_EQ(rt::PlayerPrefs::GetString(kSettingKey), R"({"version":0,"playMusic":false,"playSound":true})");
    EXPECT_EQ(Volume("Audio/Mixer/MusicMixer"), rt::AudioMixer::kSilentDecibels);
    GameSession::settingData.SetSound(false);
    GameSession::settingData.SetMusic(true);
    EXPECT_EQ(rt::PlayerPrefs::GetString(kSettingKey), R"({"version":0,"playMusic":true,"playSound":false})");
    EXPECT_EQ(Volume("Audio/Mixer/MusicMixer"), 0);
    EXPECT_EQ(Volume("Audio/Mixer/SoundMixer"), rt::AudioMixer::kSilentDecibels);

    PlayerPrefManager::SavePageDatas({Page(1, 2), Page(2, 0), Page(3, 0)});
    EXPECT_EQ(rt::PlayerPrefs::GetString(kLevelKey),
              R"({"version":0,"indexArray":[1,2,3],"rateArray":[2,0,0]})");
}

TEST_F(SavedStateTest, AnAbsentMemberKeepsItsConstructionValue) {
    const std::string stored = R"({"version":0,"music":2,"level":3})";
    rt::PlayerPrefs::SetString(kUserKey, stored);
    rt::Log::Capture log;
    UserData userData = PlayerPrefManager::GetUserData();
    EXPECT_EQ(userData.music, 2);
    EXPECT_EQ(userData.level, 3);
    EXPECT_TRUE(userData.tutorial);
    EXPECT_EQ(log.Count(rt::LogLevel::Error), 0u);
    EXPECT_EQ(rt::PlayerPrefs::GetString(kUserKey), stored);
}

TEST_F(SavedStateTest, EachLevelIsCompletedNewOrLockedAgainstTheNewestLevel) {
    GameSession::userData.level = 3;
    const std::tuple<int, bool, bool, bool> cases[] = {
        {0, true, false, false}, {2, true, false, false}, {3, false, true, false}, {4, false, false, true}};
    for (const auto& [index, completed, isNew, locked] : cases) {
        MainPageItemData data;
        data.index = index;
        EXPECT_EQ(data.IsCompleted(), completed) << index;
        EXPECT_EQ(data.IsNew(), isNew) << index;
        EXPECT_EQ(data.IsLocked(), locked) << index;
    }
}

struct DamagedCase {
    const std::string& key;
    const char* stored;
    // What the key holds once the readable part is saved back.
    const char* readable;
    const char* problem;
};

void ReadRecord(const std::string& key) {
    if (key == kUserKey) {
        PlayerPrefManager::GetUserData();
    } else if (key == kSettingKey) {
        PlayerPrefManager::GetSettingData();
    } else {
        PlayerPrefManager::GetPageDatas();
    }
}

TEST_F(SavedStateTest, ADamagedRecordIsKeptAsABackupAndWhatCanBeReadIsUsed) {
    const DamagedCase cases[] = {
        {kUserKey, R"({"version":0,"level":4)", R"({"version":0,"music":0,"level":1,"tutorial":true})",
         "the text is not valid JSON: parse error"},
        {kUserKey, "[4]", R"({"version":0,"music":0,"level":1,"tutorial":true})",
         "the text is an array, not an object"},
        {kUserKey, R"({"version":0,"music":2,"level":5,"tutorial":false,"coins":9})",
         R"({"version":0,"music":2,"level":5,"tutorial":false})", R"(unknown member "coins")"},
        {kUserKey, R"({"music":2,"level":"5"})", R"({"version":0,"music":2,"level":1,"tutorial":true})",
         R"("level" is a string, not an integer)"},
        {kUserKey, R"({"level":2.5,"tutorial":false})",
         R"({"version":0,"music":0,"level":1,"tutorial":false})", R"("level" is 2.5, not an integer)"},
        {kUserKey, R"({"version":0,"music":1,"level":7,"tutorial":false,"level":1})",
         R"({"version":0,"music":1,"level":1,"tutorial":false})", R"(member "level" appears twice)"},
        {kUserKey, R"({"level":6,"tutorial":1})", R"({"version":0,"music":0,"level":6,"tutorial":true})",
         R"("tutorial" is 1, not a boolean)"},
        {kSettingKey, R"({"version":0,"playMusic":null,"playSound":false})",
         R"({"version":0,"playMusic":true,"playSound":false})", R"("playMusic" is null, not a boolean)"},
        {kSettingKey, R"({"version":null,"playSound":false})",
         R"({"version":0,"playMusic":true,"playSound":false})", R"("version" is null, not an integer)"},
        {kLevelKey, R"({"version":0,"indexArray":[1,2,3],"rateArray":[2]})",
         R"({"version":0,"indexArray":[1,2,3],"rateArray":[2,0,0]})",
         R"("rateArray" has 1 rates for 3 levels)"},
        {kLevelKey, R"({"indexArray":[1,2],"rateArray":[3,"x"]})",
         R"({"version":0,"indexArray":[1,2],"rateArray":[3,0]})",
         R"("rateArray" element 1 is a string, not an integer)"},
        {kLevelKey, R"({"indexArray":{"1":3}})", R"({"version":0,"indexArray":[],"rateArray":[]})",
         R"("indexArray" is an object, not an array)"},
    };
    for (const DamagedCase& each : cases) {
        rt::PlayerPrefs::SetString(each.key, each.stored);
        rt::Log::Capture log;
        ReadRecord(each.key);
        EXPECT_EQ(rt::PlayerPrefs::GetString(each.key), each.readable) << each.stored;
        std::vector<std::string> backups = BackupKeys(log);
        ASSERT_EQ(backups.size(), 1u) << each.stored;
        EXPECT_THAT(backups[0], ::testing::StartsWith(each.key + ".damaged."));
        EXPECT_EQ(rt::PlayerPrefs::GetString(backups[0]), each.stored);
        EXPECT_TRUE(log.Contains(rt::LogLevel::Error, "Saved record \"" + each.key + "\" is damaged"));
        EXPECT_TRUE(log.Contains(rt::LogLevel::Error, each.problem)) << each.stored;
        rt::PlayerPrefs::DeleteKey(each.key);
    }
}

std::string Fixture(const std::string& name) {
    std::ifstream in(SB_FIXTURES_DIR "/saved/" + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

struct DamagedFixture {
    const std::string& key;
    const char* fixture;
    const char* readable;
    std::vector<const char*> problems;
};

TEST_F(SavedStateTest, NumbersBeyondRangeAndValuesOutOfRangeAreBackedUpAndRead) {
    // Three levels (1, 3 and 5), so level 4 means every one is completed.
    rt::Resources::SetRoots({SB_FIXTURES_DIR "/game/levels/Table", SB_ASSETS_DIR, SB_GENERATED_ASSETS_DIR});
    rt::Resources::ClearCache();
    const DamagedFixture cases[] = {
        {kUserKey,
         "UserLevelBeyondDouble.json",
         R"({"version":0,"music":2,"level":1,"tutorial":false})",
         {"the number 1e400 is beyond double range and reads as null", R"("level" is null, not an integer)"}},
        {kUserKey,
         "UserLevelBelowDouble.json",
         R"({"version":0,"music":3,"level":1,"tutorial":false})",
         {"the number -1e400 is beyond double range"}},
        {kSettingKey,
         "SettingBeyondDouble.json",
         R"({"version":0,"playMusic":false,"playSound":true})",
         {"the number 1E999999 is beyond double range"}},
        {kLevelKey,
         "LevelRateBeyondDouble.json",
         R"({"version":0,"indexArray":[1,2],"rateArray":[3,0]})",
         {"the number 1e400 is beyond double range", R"("rateArray" element 1 is null, not an integer)"}},
        {kUserKey,
         "UserLevelZero.json",
         R"({"version":0,"music":1,"level":1,"tutorial":false})",
         {R"("level" 0 is below 1 and reads as 1)"}},
        {kUserKey,
         "UserLevelNegative.json",
         R"({"version":0,"music":1,"level":1,"tutorial":false})",
         {R"("level" -7 is below 1 and reads as 1)"}},
        {kLevelKey,
         "LevelRatesOutOfRange.json",
         R"({"version":0,"indexArray":[1,2,3],"rateArray":[3,0,2]})",
         {R"("rateArray" element 0 is 5, outside 0 to 3, and reads as 3)",
          R"("rateArray" element 1 is -1, outside 0 to 3, and reads as 0)"}},
        // Found by fuzzing: a member name may hold a line break, which must not break the log line.
        {kUserKey,
         "UserMemberWithLineBreak.json",
         R"({"version":0,"music":2,"level":1,"tutorial":true})",
         {R"(unknown member "a\nb")"}},
        {kLevelKey,
         "LevelRepeated.json",
         R"({"version":0,"indexArray":[1,2,3],"rateArray":[3,2,0]})",
         {R"(level 1 appears again in "indexArray"; its higher rate is read)"}},
    };
    for (const DamagedFixture& each : cases) {
        SCOPED_TRACE(each.fixture);
        const std::string stored = Fixture(each.fixture);
        ASSERT_FALSE(stored.empty());
        rt::PlayerPrefs::SetString(each.key, stored);
        rt::Log::Capture log;
        ReadRecord(each.key);
        EXPECT_EQ(rt::PlayerPrefs::GetString(each.key), each.readable);
        std::vector<std::string> backups = BackupKeys(log);
        ASSERT_EQ(backups.size(), 1u);
        EXPECT_EQ(rt::PlayerPrefs::GetString(backups[0]), stored);
        for (const char* problem : each.problems)
            EXPECT_TRUE(log.Contains(rt::LogLevel::Error, problem)) << problem;
        for (const auto& entry : log.entries()) EXPECT_EQ(entry.message.find('\n'), std::string::npos);
        rt::PlayerPrefs::DeleteKey(each.key);
    }

    // One past the last level is legal and reads as it is.
    rt::PlayerPrefs::SetString(kUserKey, Fixture("UserLevelAllCompleted.json"));
    rt::Log::Capture log;
    EXPECT_EQ(PlayerPrefManager::GetUserData().level, 4);
    EXPECT_EQ(log.Count(rt::LogLevel::Error), 0u);
}

// A draft level file with fewer levels is one run's view: the stored level is never lowered for it.
TEST_F(SavedStateTest, AShorterLevelFileClampsTheLevelForReadingOnly) {
    rt::Resources::SetRoots({SB_FIXTURES_DIR "/game/levels/Table", SB_ASSETS_DIR, SB_GENERATED_ASSETS_DIR});
    rt::Resources::ClearCache();
    const std::string stored = Fixture("UserLevelBeyondTheLevels.json");
    rt::PlayerPrefs::SetString(kUserKey, stored);
    rt::Log::Capture log;
    ReadSession();
    EXPECT_EQ(GameSession::userData.level, 4) << "every level of the short file is completed";
    EXPECT_EQ(rt::PlayerPrefs::GetString(kUserKey), stored);
    EXPECT_TRUE(BackupKeys(log).empty());
    GameSession::userData.SetMusic(2);
    VisitLevelPages(5);
    Win(5, 1);
    EXPECT_THAT(rt::PlayerPrefs::GetString(kUserKey), HasSubstr(R"("level":99)"));
    EXPECT_EQ(GameSession::userData.level, 4);
    EXPECT_EQ(log.Count(rt::LogLevel::Error), 0u);
}

TEST_F(SavedStateTest, ARecordBeyondItsLargestSizeIsKeptAsABackupAndOneUnderItIsRead) {
    const auto withDigits = [](size_t digits) {
        return R"({"music":2,"level":)" + std::string(digits, '9') + R"(,"tutorial":false})";
    };
    const std::string under = withDigits(PlayerPrefManager::kLargestRecordBytes - 64);
    rt::PlayerPrefs::SetString(kUserKey, under);
    {
        rt::Log::Capture log;
        UserData userData = PlayerPrefManager::GetUserData();
        EXPECT_EQ(userData.music, 2);
        EXPECT_EQ(userData.level, 1);
        EXPECT_FALSE(userData.tutorial);
        ASSERT_EQ(BackupKeys(log).size(), 1u);
        EXPECT_EQ(rt::PlayerPrefs::GetString(BackupKeys(log)[0]), under);
        EXPECT_TRUE(log.Contains(rt::LogLevel::Error, "characters) is beyond double range"));
        for (const auto& entry : log.entries())
            EXPECT_LT(entry.message.size(), 1000u) << "a line, not the digits";
    }
    const std::string over = withDigits(PlayerPrefManager::kLargestRecordBytes);
    rt::PlayerPrefs::SetString(kUserKey, over);
    rt::Log::Capture log;
    UserData userData = PlayerPrefManager::GetUserData();
    EXPECT_EQ(userData.music, 0) << "nothing of it is parsed";
    ASSERT_EQ(BackupKeys(log).size(), 1u);
    EXPECT_EQ(rt::PlayerPrefs::GetString(BackupKeys(log)[0]), over);
    EXPECT_TRUE(log.Contains(rt::LogLevel::Error, "more than the 1048576 a record may take"));
}

// A level repeated a hundred thousand times: a quick read, one short log line.
TEST_F(SavedStateTest, AHugeRecordLogsItsFirstProblemsAndACount) {
    std::string indexes = "1", rates = "0";
    for (int i = 1; i < 100'000; ++i) {
        indexes += ',';
        indexes += i % 2 ? std::string("1") : std::to_string(i);
        rates += ",1";
    }
    rt::PlayerPrefs::SetString(kLevelKey,
                               R"({"indexArray":[)" + indexes + R"(],"rateArray":[)" + rates + "]}");
    rt::Log::Capture log;
    const auto pages = PlayerPrefManager::GetPageDatas();
    EXPECT_EQ(pages.size(), 50'000u);
    EXPECT_EQ(pages[0]->rate, 1);
    ASSERT_EQ(log.Count(rt::LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains(rt::LogLevel::Error, "and 49995 more problems"));
    EXPECT_LT(log.entries()[0].message.size(), 1000u);
}

TEST_F(SavedStateTest, AReadOnlyStoreIsReadAsItIsAndNothingIsSaved) {
    const std::string progress = R"({"version":0,"music":1,"level":3,"tutorial":false})";
    const std::string damaged = Fixture("LevelRatesOutOfRange.json");
    rt::PlayerPrefs::SetString(kUserKey, progress);
    rt::PlayerPrefs::SetString(kLevelKey, damaged);
    rt::PlayerPrefs::Save();
    rt::PlayerPrefs::Close();

    const fs::path file = _directory / "prefs.sqlite3";
    rt::Log::Capture log;
    ASSERT_TRUE(rt::PlayerPrefs::OpenReadOnly(file));
    EXPECT_TRUE(log.Contains(rt::LogLevel::Error, "is read-only; it is read as it is and nothing is saved"));
    ReadSession();
    EXPECT_EQ(GameSession::userData.level, 3);
    // The damaged record is read as the writable store would, but stays as it is.
    EXPECT_EQ(Pages(PlayerPrefManager::GetPageDatas()),
              (std::vector<std::pair<int, int>>{{1, 3}, {2, 0}, {3, 2}}));
    EXPECT_TRUE(log.Contains(rt::LogLevel::Error, "The store is read-only, so the text stays as it is"));
    VisitLevelPages(4);
    Win(3, 2);
    EXPECT_EQ(GameSession::userData.level, 4) << "the game plays on";

    Restart();
    EXPECT_FALSE(rt::PlayerPrefs::isReadOnly());
    EXPECT_EQ(rt::PlayerPrefs::GetString(kUserKey), progress);
    EXPECT_EQ(rt::PlayerPrefs::GetString(kLevelKey), damaged);
    EXPECT_FALSE(rt::PlayerPrefs::HasKey(kSettingKey));
    for (const auto& entry : fs::directory_iterator(_directory))
        EXPECT_EQ(entry.path().string().find(".broken-"), std::string::npos) << entry.path();
}

TEST_F(SavedStateTest, AMissingMixerIsLogged) {
    rt::Resources::SetRoots({SB_FIXTURES_DIR "/saved"});
    rt::Resources::ClearCache();
    rt::Log::Capture log;
    SettingData settings = PlayerPrefManager::GetSettingData();
    EXPECT_TRUE(settings.playMusic);
    EXPECT_TRUE(log.Contains(rt::LogLevel::Error, R"(Missing mixer "Audio/Mixer/MusicMixer")"));
    EXPECT_TRUE(log.Contains(rt::LogLevel::Error, R"(Missing mixer "Audio/Mixer/SoundMixer")"));
    EXPECT_EQ(rt::PlayerPrefs::GetString(kSettingKey), R"({"version":0,"playMusic":true,"playSound":true})");
}

TEST_F(SavedStateTest, MissingRatesReadAsZeroAndEveryProblemIsNamed) {
    rt::PlayerPrefs::SetString(kLevelKey, R"({"version":0,"indexArray":[1,2,3],"rateArray":[2],"stars":[]})");
    rt::Log::Capture log;
    auto pages = Pages(PlayerPrefManager::GetPageDatas());
    EXPECT_EQ(pages, (std::vector<std::pair<int, int>>{{1, 2}, {2, 0}, {3, 0}}));
    ASSERT_EQ(log.Count(rt::LogLevel::Error), 1u);
    EXPECT_TRUE(
        log.Contains(rt::LogLevel::Error, R"(unknown member "stars"; "rateArray" has 1 rates for 3 levels)"));
}

TEST_F(SavedStateTest, ABackupNeverReplacesAnEarlierOne) {
    rt::Log::Capture log;
    for (const char* damaged : {"first", "second", "third"}) {
        rt::PlayerPrefs::SetString(kUserKey, damaged);
        PlayerPrefManager::GetUserData();
    }
    std::vector<std::string> backups = BackupKeys(log);
    ASSERT_EQ(backups.size(), 3u);
    EXPECT_NE(backups[0], backups[1]);
    EXPECT_NE(backups[1], backups[2]);
    EXPECT_NE(backups[0], backups[2]);
    EXPECT_EQ(rt::PlayerPrefs::GetString(backups[0]), "first");
    EXPECT_EQ(rt::PlayerPrefs::GetString(backups[1]), "second");
    EXPECT_EQ(rt::PlayerPrefs::GetString(backups[2]), "third");
}

TEST_F(SavedStateTest, ARepairedRecordIsBackedUpOnlyOnce) {
    rt::PlayerPrefs::SetString(kLevelKey, R"({"indexArray":[1,2],"rateArray":[3]})");
    rt::Log::Capture log;
    PlayerPrefManager::GetPageDatas();
    Restart();
    EXPECT_EQ(Pages(PlayerPrefManager::GetPageDatas()), (std::vector<std::pair<int, int>>{{1, 3}, {2, 0}}));
    EXPECT_EQ(BackupKeys(log).size(), 1u);
}

TEST_F(SavedStateTest, WinsKeepTheBestStarsAndOnlyTheNewestLevelUnlocks) {
    GameSession::userData.SetLevel(3);
    VisitLevelPages(5);
    EXPECT_FALSE(rt::PlayerPrefs::HasKey(kLevelKey));

    Win(3, 1);
    EXPECT_EQ(rt::PlayerPrefs::GetString(kLevelKey),
              R"({"version":0,"indexArray":[1,2,3,4,5],"rateArray":[0,0,1,0,0]})");
    EXPECT_EQ(GameSession::userData.level, 4);
    EXPECT_EQ(rt::PlayerPrefs::GetString(kUserKey), R"({"version":0,"music":0,"level":4,"tutorial":true})");
    Win(3, 3);
    EXPECT_EQ(MainPageItemDataManager::GetInstance().GetData(3)->rate, 3);
    Win(3, 2);
    EXPECT_EQ(MainPageItemDataManager::GetInstance().GetData(3)->rate, 3);
    EXPECT_EQ(GameSession::userData.level, 4);
    EXPECT_TRUE(MainPageItemDataManager::GetInstance().GetData(3)->IsCompleted());
    EXPECT_TRUE(MainPageItemDataManager::GetInstance().GetData(4)->IsNew());

    // A level the file no longer has is added at the end.
    Win(9, 2);
    EXPECT_EQ(rt::PlayerPrefs::GetString(kLevelKey),
              R"({"version":0,"indexArray":[1,2,3,4,5,9],"rateArray":[0,0,3,0,0,2]})");
    EXPECT_EQ(GameSession::userData.level, 4);
}

TEST_F(SavedStateTest, ARebuiltSessionFindsTheSameProgress) {
    ReadSession();
    VisitLevelPages(4);
    Win(1, 2);
    Win(2, 3);
    GameSession::userData.SetTutorial(false);

    Restart();
    MainPageItemDataManager::instance.reset();
    GameSession::userData = {};
    ReadSession();
    EXPECT_EQ(GameSession::userData.level, 3);
    EXPECT_FALSE(GameSession::userData.tutorial);
    auto& pages = MainPageItemDataManager::GetInstance();
    EXPECT_EQ(pages.GetData(1)->rate, 2);
    EXPECT_EQ(pages.GetData(2)->rate, 3);
    EXPECT_EQ(pages.GetData(3)->rate, 0);
    EXPECT_TRUE(pages.GetData(3)->IsNew());
    EXPECT_TRUE(pages.GetData(4)->IsLocked());
    // The rebuilt manager hears the next win once.
    Win(3, 1);
    EXPECT_EQ(pages.GetData(3)->rate, 1);
    EXPECT_EQ(GameSession::userData.level, 4);
}

TEST_F(SavedStateTest, ProgressSurvivesARestart) {
    ReadSession();
    GameSession::userData.SetMusic(3);
    GameSession::userData.SetLevel(4);
    GameSession::userData.SetTutorial(false);
    GameSession::settingData.SetSound(false);
    PlayerPrefManager::SavePageDatas({Page(1, 3), Page(2, 1), Page(3, 2), Page(4, 0)});

    Restart();
    rt::Resources::ClearCache();
    ReadSession();
    EXPECT_EQ(GameSession::userData.music, 3);
    EXPECT_EQ(GameSession::userData.level, 4);
    EXPECT_FALSE(GameSession::userData.tutorial);
    EXPECT_TRUE(GameSession::settingData.playMusic);
    EXPECT_FALSE(GameSession::settingData.playSound);
    EXPECT_EQ(Volume("Audio/Mixer/SoundMixer"), rt::AudioMixer::kSilentDecibels);
    EXPECT_EQ(Pages(PlayerPrefManager::GetPageDatas()),
              (std::vector<std::pair<int, int>>{{1, 3}, {2, 1}, {3, 2}, {4, 0}}));
}

}  // namespace

namespace {

// Another instance of the game on the same store: its own connection, its own writes.
void OtherInstanceWrites(const fs::path& file, const std::string& key, const std::string& text) {
    rt::KeyValueStore other;
    ASSERT_TRUE(other.Open(file));
    other.Set(key, text);
}

}  // namespace

// Each save merges into what another instance stored since this one read the records.
TEST_F(SavedStateTest, ASaveMergesWithWhatAnotherInstanceStored) {
    const fs::path file = _directory / "prefs.sqlite3";
    struct MergeCase {
        const char* name;
        std::string key, read, otherStored;
        std::function<void()> change;
        std::string stored;
    };
    const std::vector<MergeCase> cases = {
        {"an idle window's music change keeps the other's unlock", kUserKey,
         R"({"version":0,"music":1,"level":2,"tutorial":false})",
         R"({"version":0,"music":1,"level":5,"tutorial":false})", [] { GameSession::userData.SetMusic(2); },
         R"({"version":0,"music":2,"level":5,"tutorial":false})"},
        {"an unchanged music index takes the other's", kUserKey,
         R"({"version":0,"music":1,"level":2,"tutorial":true})",
         R"({"version":0,"music":3,"level":2,"tutorial":true})", [] { GameSession::userData.AddLevel(); },
         R"({"version":0,"music":3,"level":3,"tutorial":true})"},
        {"the tutorial done elsewhere stays done", kUserKey,
         R"({"version":0,"music":1,"level":1,"tutorial":true})",
         R"({"version":0,"music":1,"level":1,"tutorial":false})", [] { GameSession::userData.SetMusic(2); },
         R"({"version":0,"music":2,"level":1,"tutorial":false})"},
        {"each switch changes only where this window changed it", kSettingKey,
         R"({"version":0,"playMusic":true,"playSound":true})",
         R"({"version":0,"playMusic":true,"playSound":false})",
         [] { GameSession::settingData.SetMusic(false); },
         R"({"version":0,"playMusic":false,"playSound":false})"},
    };
    for (const MergeCase& each : cases) {
        SCOPED_TRACE(each.name);
        rt::PlayerPrefs::SetString(each.key, each.read);
        ReadSession();
        OtherInstanceWrites(file, each.key, each.otherStored);
        each.change();
        EXPECT_EQ(rt::PlayerPrefs::GetString(each.key), each.stored);
        EXPECT_EQ(
            each.key == kUserKey ? GameSession::userData.Serialize() : GameSession::settingData.Serialize(),
            each.stored)
            << "the window holds the merged record";
        rt::PlayerPrefs::DeleteKey(kUserKey);
        rt::PlayerPrefs::DeleteKey(kSettingKey);
    }

    // Stars: per level the higher, and levels only the other instance has are kept.
    ReadSession();
    VisitLevelPages(3);
    OtherInstanceWrites(file, kLevelKey, R"({"version":0,"indexArray":[1,2,7],"rateArray":[3,1,2]})");
    Win(1, 1);
    EXPECT_EQ(rt::PlayerPrefs::GetString(kLevelKey),
              R"({"version":0,"indexArray":[1,2,7,3],"rateArray":[3,1,2,0]})");
    EXPECT_EQ(MainPageItemDataManager::GetInstance().GetData(1)->rate, 3);
    EXPECT_EQ(MainPageItemDataManager::GetInstance().GetData(7)->rate, 2);
}

TEST_F(SavedStateTest, CatchingUpShowsWhatAnotherInstanceSavedAndWritesNothingElse) {
    const fs::path file = _directory / "prefs.sqlite3";
    ReadSession();
    VisitLevelPages(3);
    OtherInstanceWrites(file, kUserKey, R"({"version":0,"music":2,"level":3,"tutorial":false})");
    OtherInstanceWrites(file, kLevelKey, R"({"version":0,"indexArray":[1,2],"rateArray":[3,2]})");
    OtherInstanceWrites(file, kSettingKey, R"({"version":0,"playMusic":false,"playSound":true})");
    int caughtUp = 0;
    GameSession::onCaughtUp.AddListener([&caughtUp] { ++caughtUp; });
    int writes = 0;
    rt::PlayerPrefs::SetChangeListener([&writes] { ++writes; });
    GameSession::CatchUp();
    rt::PlayerPrefs::SetChangeListener({});
    GameSession::onCaughtUp.RemoveAllListeners();

    EXPECT_EQ(caughtUp, 1);
    EXPECT_EQ(GameSession::userData.level, 3);
    EXPECT_EQ(GameSession::userData.music, 2);
    EXPECT_FALSE(GameSession::userData.tutorial);
    EXPECT_FALSE(GameSession::settingData.playMusic);
    EXPECT_EQ(Volume("Audio/Mixer/MusicMixer"), rt::AudioMixer::kSilentDecibels);
    auto& pages = MainPageItemDataManager::GetInstance();
    EXPECT_EQ(pages.GetData(1)->rate, 3);
    EXPECT_TRUE(pages.GetData(2)->IsCompleted());
    EXPECT_TRUE(pages.GetData(3)->IsNew());
    // Only level 3's entry was missing from the store.
    EXPECT_EQ(rt::PlayerPrefs::GetString(kLevelKey),
              R"({"version":0,"indexArray":[1,2,3],"rateArray":[3,2,0]})");
    EXPECT_EQ(rt::PlayerPrefs::GetString(kUserKey), R"({"version":0,"music":2,"level":3,"tutorial":false})");
    EXPECT_EQ(writes, 1);

    // This window's own change after catching up is a change against what it caught up with.
    GameSession::settingData.SetMusic(true);
    EXPECT_EQ(rt::PlayerPrefs::GetString(kSettingKey), R"({"version":0,"playMusic":true,"playSound":true})");
}

// A win keeps its stars and its unlock together: killed at any moment, the store holds stars exactly for
// the levels below the saved level.
TEST_F(SavedStateTest, AKillDuringWinsNeverKeepsStarsWithoutTheirUnlock) {
    const fs::path file = _directory / "prefs.sqlite3";
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 generator(seed);
    std::uniform_int_distribution<int> killDelayMicroseconds(0, 20000);
    rt::PlayerPrefs::Close();
    int lastLevel = 1;
    for (int round = 0; round < 30; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            rt::Log::SetEcho(false);
            // No level file: nothing clamps the level.
            rt::Resources::SetRoots({SB_FIXTURES_DIR "/saved"});
            if (!rt::PlayerPrefs::Open(file)) _exit(2);
            PlayerPrefManager::ForgetLastRead();
            ReadSession();
            for (;;) {
                const int level = GameSession::userData.level;
                VisitLevelPages(level);
                Win(level, 1 + level % 3);
            }
        }
        std::this_thread::sleep_for(std::chrono::microseconds(killDelayMicroseconds(generator)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "status " << status;

        ASSERT_TRUE(rt::PlayerPrefs::Open(file));
        const int level = UserData::Deserialize(rt::PlayerPrefs::GetString(kUserKey)).level;
        const LevelData stars = LevelData::Deserialize(rt::PlayerPrefs::GetString(kLevelKey));
        rt::PlayerPrefs::Close();
        EXPECT_GE(level, lastLevel) << "progress went back";
        lastLevel = level;
        for (size_t i = 0; i < stars.indexArray.size(); ++i)
            EXPECT_EQ(stars.rateArray[i] > 0, stars.indexArray[i] < level)
                << "level " << stars.indexArray[i] << " with " << stars.rateArray[i] << " stars, saved level "
                << level;
    }
    RecordProperty("levels_won", lastLevel - 1);
    ASSERT_TRUE(rt::PlayerPrefs::Open(file));
}
