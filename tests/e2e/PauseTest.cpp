#include <gtest/gtest.h>

#include "game/battle/Lollipop.h"
#include "game/battle/Spawner.h"
#include "game/battle/TargetTimeSurge.h"
#include "game/input/CatchPlate.h"
#include "game/input/CatchPlateManager.h"
#include "game/layout/MainCanvas.h"
#include "game/ui/ColorMask.h"
#include "game/ui/PausePanel.h"
#include "runtime/anim/Animator.h"
#include "runtime/ui/Text.h"
#include "tests/e2e/BattleFlowFixture.h"

namespace {

class PauseTest : public BattleFlowTest {
protected:
    static int OpenPanels() {
        int open = 0;
        for (PausePanel* panel : PausePanelsInScene())
            if (panel->gameObject()->activeInHierarchy()) ++open;
        return open;
    }
    static std::vector<PausePanel*> PausePanelsInScene() {
        return MainCanvasTop()->gameObject()->GetComponentsInChildren<PausePanel>(false);
    }
    static rt::Transform* MainCanvasTop() { return MainCanvas::GetTop(); }
    BattlePanel* hud() { return battle()->battlePanel.get(); }
};

TEST_F(PauseTest, ThePausePanelFreezesTheBattleAndReturnGoesOnWhereItStopped) {
    Enter(1);
    harness->StepSeconds(0.5);
    BattleSession::setScore(1);
    Click(hud()->pauseBtn);
    PausePanel* panel = PausePanel::GetInstance();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(rt::Time::timeScale(), 0);
    EXPECT_EQ(panel->returnTxt->text, "Resume");
    ASSERT_NE(ColorMask::GetInstance(), nullptr);
    EXPECT_EQ(ColorMask::GetInstance()->transform()->parent(), MainCanvas::GetTop());
    // The panel animates on real time while the game stands still.
    EXPECT_EQ(panel->GetComponent<rt::Animator>()->updateMode, rt::Animator::UpdateMode::UnscaledTime);
    // Everything that runs on game time stands still: the timer, the spawner, a released plate, a surge
    // and the lollipop.
    CatchPlate* plate = CatchPlate::Create();
    ASSERT_NE(plate, nullptr);
    plate->Init();
    auto* surge = TargetTimeSurge::Create(rt::GameObject::Create("Surge"));
    surge->Init(0.5f);
    const float left = BattleSession::timer();
    const float spawnerTime = battle()->spawner->timer;
    const float plateTime = plate->timer, surgeTime = surge->timer;
    const rt::Vector3 lollipopAt = battle()->lollipop->transform()->position();
    harness->StepSeconds(5);
    EXPECT_EQ(BattleSession::timer(), left);
    EXPECT_EQ(battle()->spawner->timer, spawnerTime);
    EXPECT_EQ(plate->timer, plateTime);
    EXPECT_EQ(surge->timer, surgeTime);
    EXPECT_EQ(battle()->lollipop->transform()->position(), lollipopAt);
    EXPECT_FALSE(battle()->decided());

    Click(panel->returnBtn);
    EXPECT_EQ(PausePanel::GetInstance(), nullptr);
    EXPECT_EQ(rt::Time::timeScale(), 1);
    EXPECT_EQ(BattleSession::score(), 1);
    EXPECT_NEAR(BattleSession::timer(), left, 0.05);
    // The closing animation ends by recycling the panel; the mask fades out and goes too.
    harness->StepSeconds(0.4);
    EXPECT_FALSE(panel->gameObject()->activeInHierarchy());
    EXPECT_EQ(OpenPanels(), 0);
    harness->StepSeconds(BattleSession::timer() + 1.2);
    EXPECT_TRUE(InState(GameState::Lose));
    EXPECT_EQ(harness->log().Count(rt::LogLevel::Error), 0u);
}

// The tutorial's demonstration holds the battle's timer while the game's clock runs on.
TEST_F(PauseTest, TheSessionPauseHoldsOnlyTheTimer) {
    Enter(1);
    BattleSession::Pause();
    const float left = BattleSession::timer();
    harness->StepSeconds(4);
    EXPECT_EQ(BattleSession::timer(), left);
    EXPECT_EQ(rt::Time::timeScale(), 1);
    // Esc still pauses the game.
    PressKey(rt::KeyCode::Escape);
    EXPECT_NE(PausePanel::GetInstance(), nullptr);
    PressKey(rt::KeyCode::Escape);
    BattleSession::Resume();
    harness->StepSeconds(1);
    EXPECT_LT(BattleSession::timer(), left);
}

TEST_F(PauseTest, EscOpensThePanelAndActsAsItsReturnButton) {
    Enter(1);
    PressKey(rt::KeyCode::Escape);
    ASSERT_NE(PausePanel::GetInstance(), nullptr);
    EXPECT_EQ(rt::Time::timeScale(), 0);
    PressKey(rt::KeyCode::Escape);
    EXPECT_EQ(PausePanel::GetInstance(), nullptr);
    EXPECT_EQ(rt::Time::timeScale(), 1);
    harness->StepSeconds(0.4);
    EXPECT_EQ(OpenPanels(), 0);
}

TEST_F(PauseTest, TheButtonAndEscInOneFrameOpenOnePanel) {
    Enter(1);
    const rt::Vector3 at =
        MainCamera::GetCamera()->WorldToScreenPoint(hud()->pauseBtn->transform()->position());
    input().PressMouse({at.x, at.y});
    harness->Step();
    // The click lands in the same frame as Esc.
    input().ReleaseMouse({at.x, at.y});
    input().PressKey(rt::KeyCode::Escape);
    harness->Step();
    input().ReleaseKey(rt::KeyCode::Escape);
    harness->Step();
    EXPECT_EQ(OpenPanels(), 1);
    // That Esc was the same request, not a return.
    EXPECT_NE(PausePanel::GetInstance(), nullptr);
    // Another call from code opens nothing more.
    hud()->OnClickPause();
    harness->Step();
    EXPECT_EQ(OpenPanels(), 1);
}

TEST_F(PauseTest, ReplayStartsTheSameLevelAfreshAndQuitLeavesWithoutAResult) {
    Enter(1);
    const auto level = BattleSession::spawnData;
    BattleSession::setScore(3);
    harness->StepSeconds(2);
    Click(hud()->pauseBtn);
    ASSERT_NE(PausePanel::GetInstance(), nullptr);
    Click(PausePanel::GetInstance()->replayBtn);
    EXPECT_EQ(rt::Time::timeScale(), 1);
    EXPECT_TRUE(BattleSession::over);
    // The abandoned battle's time runs out under the cover and decides nothing.
    StepUntilUncovered();
    ASSERT_TRUE(InState(GameState::Battle));
    EXPECT_EQ(battleBegins, 2);
    EXPECT_EQ(BattleSession::spawnData, level);
    EXPECT_EQ(BattleSession::score(), 0);
    EXPECT_GT(BattleSession::timer(), 2);
    EXPECT_EQ(GameSession::userData.level, 1);

    harness->StepSeconds(1.5);
    Click(hud()->pauseBtn);
    ASSERT_NE(PausePanel::GetInstance(), nullptr);
    Click(PausePanel::GetInstance()->quitBtn);
    StepUntilUncovered();
    EXPECT_TRUE(InState(GameState::Main));
    EXPECT_EQ(controller().handlerDict.count(GameState::Win), 0u);
    EXPECT_EQ(controller().handlerDict.count(GameState::Lose), 0u);
    EXPECT_EQ(harness->log().Count(rt::LogLevel::Error), 0u);
}

TEST_F(PauseTest, LeavingTheWindowPausesAndDuringATransitionOnceItEnds) {
    Enter(1);
    // Minimised.
    harness->engine().SetApplicationPaused(true);
    harness->engine().SetApplicationPaused(false);
    ASSERT_NE(PausePanel::GetInstance(), nullptr);
    EXPECT_EQ(rt::Time::timeScale(), 0);
    PressKey(rt::KeyCode::Escape);
    harness->StepSeconds(0.4);
    ASSERT_EQ(PausePanel::GetInstance(), nullptr);
    // Another window took the focus.
    harness->engine().SetApplicationFocused(false);
    harness->Step();
    harness->engine().SetApplicationFocused(true);
    harness->Step();
    ASSERT_NE(PausePanel::GetInstance(), nullptr);
    EXPECT_EQ(OpenPanels(), 1);
    PressKey(rt::KeyCode::Escape);
    harness->StepSeconds(0.4);

    // Left while the replay's cover is still fading out.
    ASSERT_TRUE(CommonUtil::RestartBattle());
    harness->StepSeconds(0.6);
    ASSERT_TRUE(InState(GameState::Battle));
    ASSERT_NE(ColorTransition::GetInstance(), nullptr);
    harness->engine().SetApplicationPaused(true);
    harness->engine().SetApplicationPaused(false);
    EXPECT_EQ(PausePanel::GetInstance(), nullptr);
    harness->StepSeconds(0.6);
    EXPECT_EQ(ColorTransition::GetInstance(), nullptr);
    EXPECT_NE(PausePanel::GetInstance(), nullptr);
    EXPECT_EQ(OpenPanels(), 1);
}

TEST_F(PauseTest, ABattleEndedWhilePausedLeavesTheGameRunning) {
    Enter(1);
    Click(hud()->pauseBtn);
    ASSERT_NE(PausePanel::GetInstance(), nullptr);
    controller().SetState(GameState::Main);
    EXPECT_EQ(PausePanel::GetInstance(), nullptr);
    EXPECT_EQ(rt::Time::timeScale(), 1);
    harness->StepSeconds(0.5);
    EXPECT_EQ(OpenPanels(), 0);
}

TEST_F(PauseTest, TheTimeRunningOutUnderTheWindowNeverPausesTheResultScreen) {
    Enter(1);
    GameBattleHandler* running = battle();
    while (!running->decided()) harness->Step();
    // The window is left in the frame the time runs out.
    harness->engine().SetApplicationPaused(true);
    harness->engine().SetApplicationPaused(false);
    StepUntilUncovered();
    EXPECT_TRUE(InState(GameState::Lose));
    EXPECT_EQ(PausePanel::GetInstance(), nullptr);
    EXPECT_EQ(rt::Time::timeScale(), 1);
}

TEST_F(PauseTest, APlateHeldThroughAPauseStaysAsItWasAndIsLetGoAtResume) {
    enum class Cause { Esc, FocusLost, PauseButton };
    for (Cause cause : {Cause::Esc, Cause::FocusLost, Cause::PauseButton}) {
        SCOPED_TRACE(static_cast<int>(cause));
        Enter(1);
        const auto screenOf = [](rt::Vector2 world) {
            const rt::Vector3 at = MainCamera::GetCamera()->WorldToScreenPoint({world.x, world.y, 0});
            return rt::Vector2{at.x, at.y};
        };
        CatchPlateManager* manager = battle()->plateManager.get();
        input().PressMouse(screenOf({-3, -4}));
        harness->Step();
        input().MoveMouse(screenOf({-1, -4}));
        harness->Step(2);
        CatchPlate* plate = manager->catchPlate.get();
        ASSERT_NE(plate, nullptr) << "drawing";
        switch (cause) {
            case Cause::Esc:
                PressKey(rt::KeyCode::Escape);
                break;
            case Cause::FocusLost:
                harness->engine().SetApplicationFocused(false);
                harness->Step();
                harness->engine().SetApplicationFocused(true);
                harness->Step();
                break;
            case Cause::PauseButton:
                // A second finger: the mouse stays down on the field.
                hud()->pauseBtn->onClick.Invoke();
                harness->Step();
                break;
        }
        PausePanel* panel = PausePanel::GetInstance();
        ASSERT_NE(panel, nullptr);
        const rt::Vector3 at = plate->transform()->position();
        const rt::Quaternion turned = plate->transform()->rotation();
        const float length = manager->recordMagnitude;
        const float energy = BattleSession::curEnergy();
        // The finger goes on moving, longer and upwards, through the pause.
        for (int step = 1; step <= 10; ++step) {
            input().MoveMouse(
                screenOf({-1 + 0.4f * static_cast<float>(step), -4 + 0.3f * static_cast<float>(step)}));
            harness->Step();
        }
        EXPECT_EQ(plate->transform()->position(), at);
        EXPECT_EQ(plate->transform()->rotation(), turned);
        EXPECT_EQ(manager->recordMagnitude, length);
        EXPECT_EQ(BattleSession::curEnergy(), energy);
        EXPECT_EQ(manager->catchPlate.get(), plate);

        panel->returnBtn->onClick.Invoke();
        input().MoveMouse(screenOf({3, -1}));
        harness->Step(3);
        EXPECT_EQ(manager->catchPlate, nullptr) << "let go as on a lift";
        EXPECT_EQ(plate->updateAction, &CatchPlate::UpdateStill);
        EXPECT_EQ(plate->transform()->rotation(), turned);
        EXPECT_EQ(BattleSession::curEnergy(), energy);
        // The finger still down draws nothing more; lifted and put down again, it draws.
        input().MoveMouse(screenOf({4, 0}));
        harness->Step(3);
        EXPECT_EQ(manager->catchPlate, nullptr);
        input().ReleaseMouse(screenOf({4, 0}));
        // The closing panel and its mask catch presses until they are gone.
        harness->StepSeconds(0.4);
        input().PressMouse(screenOf({-3, 2}));
        harness->Step();
        input().MoveMouse(screenOf({-1, 2}));
        harness->Step(2);
        EXPECT_NE(manager->catchPlate, nullptr);
        input().ReleaseMouse(screenOf({-1, 2}));
        harness->Step();
        BattleSession::Over();
        CommonUtil::TransitToMain();
        StepUntilUncovered();
    }
    EXPECT_EQ(harness->log().Count(rt::LogLevel::Error), 0u);
}

}  // namespace
