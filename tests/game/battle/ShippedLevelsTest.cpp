#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "game/battle/GameConfig.h"
#include "game/battle/SpawnDataManager.h"
#include "game/data/EnumHelper.h"
#include "runtime/core/Engine.h"
#include "runtime/core/GameObject.h"

namespace {

// The level file that ships, as the game reads it.
class ShippedLevelsTest : public ::testing::Test {
protected:
    void SetUp() override { rt::GameObject::Create("GameConfig")->AddComponent<GameConfig>(); }
    rt::Engine engine;
};

TEST_F(ShippedLevelsTest, SixtyPlayableLevelsNumberedFromOne) {
    EXPECT_TRUE(SpawnDataManager::CheckLevelFile());
    const auto& levels = SpawnDataManager::GetInstance().GetSpawnDatas();
    ASSERT_EQ(levels.size(), 60u);
    for (size_t i = 0; i < levels.size(); ++i) {
        const SpawnData& level = *levels[i];
        SCOPED_TRACE("level " + std::to_string(level.index));
        EXPECT_EQ(level.index, static_cast<int>(i + 1));
        EXPECT_LE(level.firstRate, level.secondRate);
        EXPECT_LE(level.secondRate, level.thirdRate);
        EXPECT_GE(level.firstRate, 1);
        const int stars =
            static_cast<int>(std::ranges::count(level.types, TargetType::Star)) + 6 * level.GetCakeNumber();
        EXPECT_LE(level.thirdRate, stars);
        ASSERT_EQ(level.ices.size(), level.types.size());
        ASSERT_EQ(level.ys.size(), level.types.size());
        ASSERT_EQ(level.times.size(), level.types.size());
        EXPECT_TRUE(std::ranges::is_sorted(level.times));
        EXPECT_LE(level.times.back(), level.duration);
        EXPECT_EQ(std::ranges::count(level.types, TargetType::Ice), 0);
        for (float y : level.ys) EXPECT_LT(std::abs(y), 8.89f);
        // The first twenty grow longer one after another; later ones vary (a sprint, a marathon).
        if (i > 0 && i < 20) {
            EXPECT_GE(level.duration, levels[i - 1]->duration);
        }
    }
    EXPECT_GT(levels.back()->types.size(), 4 * levels.front()->types.size());
}

TEST_F(ShippedLevelsTest, KindsComeOneOrTwoAtATimeAndAllAreUsed) {
    // The first level of each kind; iced targets count as ice.
    std::map<std::string, int> introduced;
    for (const auto& level : SpawnDataManager::GetInstance().GetSpawnDatas()) {
        for (size_t i = 0; i < level->types.size(); ++i) {
            std::string kind(Vantora::EnumHelper<TargetType>::GetEnumName(level->types[i]));
            introduced.try_emplace(kind, level->index);
            if (level->ices[i]) introduced.try_emplace("Ice", level->index);
        }
    }
    ASSERT_EQ(introduced.size(), 7u);
    EXPECT_EQ(introduced["Star"], 1);
    EXPECT_EQ(introduced["Candy"], 3);
    EXPECT_LT(introduced["Candy"], introduced["Cake"]);
    EXPECT_LT(introduced["Cake"], introduced["Ice"]);
    EXPECT_LT(introduced["Ice"], introduced["Spiral"]);
    EXPECT_LT(introduced["Spiral"], introduced["GoodClock"]);
    EXPECT_LE(introduced["GoodClock"], introduced["BadClock"]);
    std::map<int, int> newKinds;
    for (const auto& [kind, level] : introduced) ++newKinds[level];
    for (const auto& [level, count] : newKinds) EXPECT_LE(count, 2) << "level " << level;
}

TEST_F(ShippedLevelsTest, TheLaterFortyMixEveryKindWithIceAndComeDenser) {
    const auto& levels = SpawnDataManager::GetInstance().GetSpawnDatas();
    ASSERT_EQ(levels.size(), 60u);
    auto perSecond = [&](size_t from, size_t to) {
        double targets = 0, seconds = 0;
        for (size_t i = from; i < to; ++i) {
            targets += static_cast<double>(levels[i]->types.size());
            seconds += levels[i]->duration;
        }
        return targets / seconds;
    };
    std::map<TargetType, int> kinds;
    for (size_t i = 20; i < levels.size(); ++i) {
        SCOPED_TRACE("level " + std::to_string(levels[i]->index));
        EXPECT_GT(std::ranges::count(levels[i]->ices, true), 0) << "every later level has ice";
        for (TargetType kind : levels[i]->types) ++kinds[kind];
    }
    EXPECT_EQ(kinds.size(), 6u) << "every kind but the bare ice block";
    EXPECT_GT(perSecond(20, 40), perSecond(10, 20));
    EXPECT_GT(perSecond(40, 60), perSecond(20, 40));
}

}  // namespace
