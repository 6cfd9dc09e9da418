#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>

#include "game/battle/GameConfig.h"
#include "game/battle/SpawnDataManager.h"
#include "runtime/core/Engine.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Log.h"
#include "runtime/resources/Resources.h"
#include "runtime/resources/Template.h"

namespace {

using ::testing::ElementsAre;

class SpawnDataManagerTest : public ::testing::Test {
protected:
    void TearDown() override {
        rt::Resources::SetRoots({SB_ASSETS_DIR, SB_GENERATED_ASSETS_DIR});
        rt::Resources::ClearCache();
    }

    static void UseLevels(const std::string& fixture) {
        rt::Resources::SetRoots({SB_FIXTURES_DIR "/game/levels/" + fixture, SB_ASSETS_DIR});
        rt::Resources::ClearCache();
    }

    // The start scene's configuration with another slow speed.
    static void MakeConfig(float minForwardSpeed) {
        auto root = nlohmann::json::parse(R"({"name":"GameConfig","components":[{"type":"GameConfig"}]})");
        root["components"][0]["_targetMinForwardSpeed"] = minForwardSpeed;
        rt::Template config("Test/Config", root);
        ASSERT_NE(config.Instantiate(), nullptr);
    }

    static std::string LoadError() {
        try {
            SpawnDataManager::GetInstance();
        } catch (const std::runtime_error& error) {
            return error.what();
        }
        return "no error";
    }

    rt::Engine engine;
};

TEST_F(SpawnDataManagerTest, ReadsEveryStringAsARecordAndALaterNumberReplacesInPlace) {
    UseLevels("Table");
    MakeConfig(1);
    const SpawnDataManager& table = SpawnDataManager::GetInstance();
    ASSERT_EQ(table.GetCount(), 3);
    std::vector<int> order;
    for (const auto& level : table.GetSpawnDatas()) order.push_back(level->index);
    EXPECT_THAT(order, ElementsAre(1, 3, 5));

    auto first = table.GetSpawnData(1);
    EXPECT_EQ(first->firstRate, 2);
    EXPECT_EQ(first->thirdRate, 6);
    EXPECT_FLOAT_EQ(first->duration, 30);
    EXPECT_THAT(first->times, ElementsAre(10.0f, 12.5f, 15.0f));
    EXPECT_THAT(first->ys, ElementsAre(1.0f, -2.0f, 3.5f));

    auto replaced = table.GetSpawnData(3);
    EXPECT_EQ(replaced->firstRate, 7);
    EXPECT_FLOAT_EQ(replaced->duration, 45.5f);
    EXPECT_THAT(replaced->types, ElementsAre(TargetType::Spiral, TargetType::Cake, TargetType::GoodClock));
    EXPECT_THAT(replaced->ices, ElementsAre(true, false, false));

    auto five = table.GetSpawnData(5);
    EXPECT_EQ(five->GetCakeNumber(), 2);
    EXPECT_EQ(five->GetSpiralNumber(), 1);
    EXPECT_EQ(five->GetCandyNumber(), 3);
}

TEST_F(SpawnDataManagerTest, FindsLevelsByNumberAndIdentity) {
    UseLevels("Table");
    MakeConfig(1);
    const SpawnDataManager& table = SpawnDataManager::GetInstance();
    EXPECT_TRUE(table.ContainsKey(5));
    // The next level after 3 is 4, which the file does not have.
    EXPECT_FALSE(table.ContainsKey(table.GetIndex(table.GetSpawnData(3).get()) + 1));
    EXPECT_EQ(table.GetSpawnData(4), nullptr);
    EXPECT_EQ(table.GetIndex(table.GetSpawnData(5).get()), 5);
    SpawnData copy = *table.GetSpawnData(5);
    EXPECT_EQ(table.GetIndex(&copy), -1);
    EXPECT_EQ(table.GetIndex(nullptr), -1);
}

TEST_F(SpawnDataManagerTest, EmptyFileGivesNoLevels) {
    UseLevels("Empty");
    EXPECT_EQ(SpawnDataManager::GetInstance().GetCount(), 0);
    EXPECT_TRUE(SpawnDataManager::GetInstance().GetSpawnDatas().empty());
}

TEST_F(SpawnDataManagerTest, SpawnTimesComeFromTheSlowSpeedAtLoadTime) {
    UseLevels("Table");
    MakeConfig(2);
    EXPECT_THAT(SpawnDataManager::GetInstance().GetSpawnData(1)->times, ElementsAre(5.0f, 6.25f, 7.5f));
}

TEST_F(SpawnDataManagerTest, WithoutAConfigurationTheDefaultSpeedIsUsedAndLogged) {
    UseLevels("Table");
    rt::Log::Capture log;
    EXPECT_THAT(SpawnDataManager::GetInstance().GetSpawnData(1)->times, ElementsAre(10.0f, 12.5f, 15.0f));
    EXPECT_TRUE(
        log.Contains(rt::LogLevel::Error, "GameConfig.targetMinForwardSpeed read with no configuration"));
}

TEST_F(SpawnDataManagerTest, DamagedFilesAreErrorsNamingRecordAndKey) {
    const std::pair<const char*, const char*> cases[] = {
        {"Missing", "Config/Spawn: the level file is missing"},
        {"NotArray", "Config/Spawn: the level file is an object, not an array of records"},
        {"NotString", "Config/Spawn: record 1 is an object, not a string"},
        {"UnknownKey", R"(Config/Spawn: record 2: SpawnConfig: unknown key "speed")"},
        {"NullNumber", R"(Config/Spawn: record 3: SpawnConfig: "firstRate" is null, not an integer)"},
        {"Fraction", R"(Config/Spawn: record 1: SpawnConfig: "json_types" element 1 is 6.5, not an integer)"},
        {"NumberBeyondDouble",
         "Config/Spawn: record 2: SpawnConfig: the record is not valid JSON: the number 1e400 is beyond "
         "double range"},
        {"FileNumberBeyondDouble",
         "Config/Spawn: the level file is not valid JSON: the number -1e400 is beyond double range"},
        // Values that read but make no sense name the record and its level.
        {"NegativeDuration", "Config/Spawn: record 2: level 2: lasts -5 seconds"},
        {"DescendingThresholds", "Config/Spawn: record 1: level 4: thresholds 5, 3, 8 are out of order"},
        {"NegativeThreshold", "Config/Spawn: record 1: level 6: thresholds -1, 3, 8 are out of order"},
        {"HeightOutside",
         "Config/Spawn: record 3: level 3: target 2: height 9.5 is outside the field (-8.89 to 8.89)"},
        {"PositionBeforeStart",
         "Config/Spawn: record 1: level 7: target 1: comes at -1, before the level starts"},
        {"PositionsDescending",
         "Config/Spawn: record 1: level 8: target 2: comes at 2, before target 1 at 5; positions must not "
         "decrease"},
    };
    for (const auto& [fixture, error] : cases) {
        // The fixtures' own folder has no level file.
        if (std::string(fixture) == "Missing") {
            rt::Resources::SetRoots({SB_FIXTURES_DIR "/game/levels"});
        } else {
            UseLevels(fixture);
        }
        EXPECT_EQ(LoadError(), error) << fixture;
        EXPECT_EQ(SpawnDataManager::instance, nullptr) << fixture;
        EXPECT_EQ(SpawnDataManager::CheckLevelFile().error(), error) << fixture;
    }
    UseLevels("NotJson");
    EXPECT_THAT(LoadError(),
                ::testing::StartsWith("Config/Spawn: the level file is not valid JSON: parse error"));
}

TEST_F(SpawnDataManagerTest, ASlowSpeedOfZeroOrLessIsRefusedAndTheDefaultUsed) {
    for (float speed : {0.0f, -2.0f}) {
        UseLevels("Table");
        rt::Log::Capture log;
        MakeConfig(speed);
        EXPECT_TRUE(log.Contains(rt::LogLevel::Error, "_targetMinForwardSpeed")) << speed;
        EXPECT_TRUE(log.Contains(rt::LogLevel::Error, "is not a number above 0; using 1")) << speed;
        EXPECT_THAT(SpawnDataManager::GetInstance().GetSpawnData(1)->times, ElementsAre(10.0f, 12.5f, 15.0f));
        EXPECT_EQ(GameConfig::targetMinForwardSpeed(), 1.0f);
        SpawnDataManager::instance.reset();
    }
}

TEST_F(SpawnDataManagerTest, TheLevelCountIsOfTheLevelFileInUse) {
    UseLevels("Table");
    EXPECT_TRUE(SpawnDataManager::CheckLevelFile());
    EXPECT_EQ(SpawnDataManager::CountLevels(), 3);
    UseLevels("UnknownKey");
    EXPECT_EQ(SpawnDataManager::CountLevels(), std::nullopt);
    UseLevels("Table");
    EXPECT_EQ(SpawnDataManager::CountLevels(), 3);
    EXPECT_EQ(SpawnDataManager::instance, nullptr);
}

TEST_F(SpawnDataManagerTest, TheCallAfterAFailureReadsTheFileAgain) {
    UseLevels("UnknownKey");
    EXPECT_THROW(SpawnDataManager::GetInstance(), std::runtime_error);
    UseLevels("Table");
    MakeConfig(1);
    EXPECT_EQ(SpawnDataManager::GetInstance().GetCount(), 3);
    EXPECT_TRUE(SpawnDataManager::CheckLevelFile());
}

}  // namespace
