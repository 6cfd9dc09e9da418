#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>

#include "game/battle/BattleSession.h"
#include "game/data/GameSession.h"
#include "game/data/MainPageItemData.h"
#include "game/data/MainPageItemDataManager.h"
#include "game/data/PlayerPrefManager.h"
#include "runtime/audio/AudioMixer.h"
#include "runtime/core/Engine.h"
#include "runtime/core/Log.h"
#include "runtime/resources/Resources.h"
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
        GameSession::userData = {};
        GameSession::settingData = {};
    }

    void TearDown() override {
        MainPageItemDataManager::instance.reset();
        BattleSession::spawnData.reset();
        rt::Resources::SetRoots({SB_ASSETS_DIR, SB_GENERATED_ASSETS_DIR});
        rt::Resources::ClearCache();  // the mixers read their stored level again
        rt::PlayerPrefs::Close();
        fs::remove_all(_directory);
        GameSession::userData = {};
        GameSession::settingData = {};
    }

    void Restart() {
        rt::PlayerPrefs::Close();
        ASSERT_TRUE(rt::PlayerPrefs::Open(_directory / "prefs.sqlite3"));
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
        {kUserKey,
         "UserLevelBeyondTheLevels.json",
         R"({"version":0,"music":1,"level":4,"tutorial":false})",
         {R"("level" 99 is beyond 4, one past the last level, and reads as 4)"}},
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

TEST_F(SavedStateTest, TenMegabytesOfDigitsAreOneDamagedMember) {
    const std::string stored =
        R"({"music":2,"level":)" + std::string(10'000'000, '9') + R"(,"tutorial":false})";
    rt::PlayerPrefs::SetString(kUserKey, stored);
    rt::Log::Capture log;
    UserData userData = PlayerPrefManager::GetUserData();
    EXPECT_EQ(userData.music, 2);
    EXPECT_EQ(userData.level, 1);
    EXPECT_FALSE(userData.tutorial);
    ASSERT_EQ(BackupKeys(log).size(), 1u);
    EXPECT_EQ(rt::PlayerPrefs::GetString(BackupKeys(log)[0]).size(), stored.size());
    EXPECT_TRUE(log.Contains(rt::LogLevel::Error, "(10000000 characters) is beyond double range"));
    for (const auto& entry : log.entries())
        EXPECT_LT(entry.message.size(), 1000u) << "a line, not the digits";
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
