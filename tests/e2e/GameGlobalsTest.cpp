// A test program boots the game again and again in one process: whatever one run leaves in the game's
// process-wide state must be gone when the next harness boots.
#include <gtest/gtest.h>

#include <memory>

#include "game/battle/BattleSession.h"
#include "game/battle/SpawnDataManager.h"
#include "game/battle/TargetTime.h"
#include "game/core/GameObjectPool.h"
#include "game/data/GameSession.h"
#include "game/data/Language.h"
#include "game/data/MainPageItemDataManager.h"
#include "game/layout/ScreenAdapter.h"
#include "game/ui/MoreItemDataManager.h"
#include "runtime/testing/Harness.h"

namespace {

class GameGlobalsTest : public ::testing::Test {
protected:
    static std::unique_ptr<rt::testing::Harness> Boot(rt::SystemLanguage language) {
        rt::LaunchOptions options;
        options.language = language;
        auto harness = std::make_unique<rt::testing::Harness>(options);
        EXPECT_TRUE(harness->booted());
        harness->Step();
        return harness;
    }

    // Every kind of state a run leaves: tables read, records changed, a battle decided, listeners,
    // managers and pooled objects.
    static void Dirty() {
        Vantora::Language::Changed.AddListener([] {});
        EXPECT_FALSE(Vantora::Language::GetStr("Public", "loading").empty());
        GameSession::userData.level = 7;
        GameSession::settingData.playMusic = false;
        GameSession::onCaughtUp.AddListener([] {});
        BattleSession::Init(std::make_shared<SpawnData>());
        BattleSession::setTimer(30);
        BattleSession::over = true;
        BattleSession::pause = true;
        BattleSession::onScoreChanged.AddListener([] {});
        BattleSession::onLose.AddListener([] {});
        TargetTime::timeScale = 0.5f;
        ScreenAdapter::onScreenChanged.AddListener([] {});
        MoreItemDataManager::GetInstance();
        GameObjectPool::Recycle(GameObjectPool::Instantiate("UI/Main/Particle"));
        ASSERT_FALSE(GameObjectPool::Counts().empty());
    }
};

TEST_F(GameGlobalsTest, TheNextHarnessStartsClean) {
    auto harness = Boot(rt::SystemLanguage::ChineseSimplified);
    Dirty();
    ASSERT_EQ(Vantora::Language::currentLanguage(), rt::SystemLanguage::ChineseSimplified);
    harness.reset();

    EXPECT_FALSE(Vantora::Language::initialized);
    EXPECT_TRUE(Vantora::Language::lanDict.empty());
    EXPECT_EQ(Vantora::Language::currentLanguage(), rt::SystemLanguage::Unknown);
    EXPECT_EQ(GameSession::userData.Serialize(), UserData{}.Serialize());
    EXPECT_TRUE(GameSession::settingData.playMusic);
    EXPECT_EQ(BattleSession::spawnData, nullptr);
    EXPECT_EQ(BattleSession::timer(), 0);
    EXPECT_FALSE(BattleSession::over);
    EXPECT_FALSE(BattleSession::pause);
    EXPECT_EQ(TargetTime::timeScale, 1);
    EXPECT_EQ(ScreenAdapter::screenWidth, 0);
    EXPECT_EQ(ScreenAdapter::currentRatio, ScreenAdapter::kReferenceRatio);
    for (const SimpleEvent* event :
         {&Vantora::Language::Changed, &GameSession::onCaughtUp, &BattleSession::onScoreChanged,
          &BattleSession::onLose, &ScreenAdapter::onScreenChanged})
        EXPECT_EQ(event->listenerCount(), 0);
    EXPECT_EQ(SpawnDataManager::instance, nullptr);
    EXPECT_EQ(MainPageItemDataManager::instance, nullptr);
    EXPECT_EQ(MoreItemDataManager::instance, nullptr);
    EXPECT_TRUE(GameObjectPool::Counts().empty());

    // The next run reads everything again, in its own language.
    harness = Boot(rt::SystemLanguage::English);
    EXPECT_EQ(Vantora::Language::currentLanguage(), rt::SystemLanguage::English);
    EXPECT_EQ(Vantora::Language::GetStr("Public", "return"), "Resume");
    EXPECT_EQ(MoreItemDataManager::GetInstance().GetLanguage(), rt::SystemLanguage::English);
}

}  // namespace
