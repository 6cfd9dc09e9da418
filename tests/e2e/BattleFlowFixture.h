#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/battle/BattleSession.h"
#include "game/battle/SpawnDataManager.h"
#include "game/data/GameSession.h"
#include "game/data/Language.h"
#include "game/data/PlayerPrefManager.h"
#include "game/flow/CommonUtil.h"
#include "game/flow/GameBattleHandler.h"
#include "game/flow/GameController.h"
#include "game/flow/GameHandler.h"
#include "game/flow/HandlerRegistry.h"
#include "game/layout/MainCamera.h"
#include "game/ui/BattlePanel.h"
#include "game/ui/ColorTransition.h"
#include "runtime/core/Engine.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/RectTransform.h"
#include "runtime/core/Time.h"
#include "runtime/input/InputServer.h"
#include "runtime/render/Camera.h"
#include "runtime/resources/Resources.h"
#include "runtime/storage/PlayerPrefs.h"
#include "runtime/testing/Harness.h"
#include "runtime/ui/Button.h"
#include "tools/screens/ScreenWalk.h"

// Stands in for the main menu: it only counts its visits and uncovers the screen.
class FixtureMainHandler : public GameHandler {
public:
    static inline int begins = 0;
    void Begin() override {
        ++begins;
        if (ColorTransition* transition = ColorTransition::GetInstance()) transition->Close();
    }
};

// The booted start scene with no start-up (the saved records loaded as loading does), the fixture
// levels of tests/fixtures/flow and the main-menu stand-in above; battle, win and lose are the game's own.
class BattleFlowTest : public ::testing::Test {
protected:
    using Registry = HandlerRegistry<GameHandler>;

    void SetUp() override { Boot({}); }

    void Boot(rt::LaunchOptions options) {
        if (fixtureLevels) {
            rt::Resources::SetRoots({levelFixture, SB_ASSETS_DIR, SB_GENERATED_ASSETS_DIR});
        } else {
            rt::Resources::SetRoots({SB_ASSETS_DIR, SB_GENERATED_ASSETS_DIR});
        }
        rt::Resources::ClearCache();
        battleBegins = 0;
        FixtureMainHandler::begins = 0;
        harness.reset();
        harness = std::make_unique<rt::testing::Harness>(options);
        ASSERT_TRUE(harness->booted());
        harness->Step();
        GameSession::userData = PlayerPrefManager::GetUserData();
        GameSession::userData.SetTutorial(false);
        BattleSession::onBegin.AddListener([this] { ++battleBegins; });
    }

    // The saved progress of a player who never played: the tutorial is to be shown again. A save cannot
    // undo a finished tutorial (another window may have finished it), so the record goes.
    static void MakeFirstRun() {
        rt::PlayerPrefs::DeleteKey(PlayerPrefManager::Key_UserData);
        PlayerPrefManager::ForgetLastRead();
        GameSession::userData = PlayerPrefManager::GetUserData();
    }

    void TearDown() override {
        harness.reset();
        rt::Time::setTimeScale(1);
        rt::Resources::SetRoots({SB_ASSETS_DIR, SB_GENERATED_ASSETS_DIR});
        rt::Resources::ClearCache();
    }

    static std::shared_ptr<const SpawnData> Level(int index) {
        return SpawnDataManager::GetInstance().GetSpawnData(index);
    }
    static GameController& controller() { return *GameController::GetInstance(); }
    static bool InState(GameState state) { return ScreenWalk::InState(state); }
    GameBattleHandler* battle() const {
        return dynamic_cast<GameBattleHandler*>(GameController::GetInstance()->currentHandler);
    }

    ScreenWalk walk() { return ScreenWalk(*harness); }
    // Enters the level as its begin button does and steps until the screen is uncovered.
    void Enter(int index) { ASSERT_TRUE(walk().Enter(index)); }
    void StepUntilUncovered() { walk().StepUntilUncovered(); }
    // Where the middle of an interface element shows on the screen.
    static rt::Vector2 ScreenOf(const rt::Component* element) { return ScreenWalk::ScreenOf(element); }
    // A player's click at the button's middle: press and release, one frame each.
    void Click(const rt::Button* button) { ASSERT_TRUE(walk().Click(button)); }
    void PressKey(rt::KeyCode key) {
        input().PressKey(key);
        harness->Step();
        input().ReleaseKey(key);
        harness->Step();
    }
    rt::InputServer& input() { return harness->engine().GetSubsystem<rt::InputServer>(); }

    const Registry::Registration noLoading{"GameLoadingHandler", nullptr};
    const Registry::Registrar<FixtureMainHandler> main{"GameMainHandler"};
    std::unique_ptr<rt::testing::Harness> harness;
    // The levels of tests/fixtures/flow (or of levelFixture); false plays the shipped level file.
    bool fixtureLevels = true;
    std::string levelFixture = SB_FIXTURES_DIR "/flow";
    // Entries into the battle, counted as the session announces them.
    int battleBegins = 0;
};
