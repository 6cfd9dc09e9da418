#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "game/battle/Spawner.h"
#include "game/input/CatchPlate.h"
#include "game/input/CatchPlateManager.h"
#include "game/layout/MainCanvas.h"
#include "game/tutorial/TutorialController.h"
#include "game/tutorial/TutorialHandOver.h"
#include "game/tutorial/TutorialHandler_BattleDemo.h"
#include "game/tutorial/TutorialTip.h"
#include "game/ui/PausePanel.h"
#include "runtime/physics/Rigidbody2D.h"
#include "runtime/ui/Text.h"
#include "tests/e2e/BattleFlowFixture.h"

namespace {

using Demo = TutorialHandler_BattleDemo;

// The demonstration started straight in a fixture battle, as the begin step starts it.
class TutorialDemoWayOutTest : public BattleFlowTest {
protected:
    Demo* StartDemo() {
        Enter(1);
        TutorialController::GetInstance()->SetState(TutorialState::BattleDemo);
        return dynamic_cast<Demo*>(TutorialController::GetInstance()->currentHandler);
    }
    // Steps to the swipes and presses next, then steps until the lollipop is released.
    void ReleaseAfterOneSwipe(Demo* demo) {
        harness->StepSeconds(1.6);
        ASSERT_NE(demo->tutorialTip, nullptr);
        Click(demo->tutorialTip->nextBtn);
        for (int frame = 0; frame < 180 && demo->updateAction != &Demo::UpdateWaitStar; ++frame)
            harness->Step();
        ASSERT_EQ(demo->updateAction, &Demo::UpdateWaitStar);
    }
    // Waits for the score tip and presses next on the three tips that follow.
    void ClickThroughTheTips(Demo* demo) {
        for (int frame = 0; frame < 600 && !demo->tutorialTip; ++frame) harness->Step();
        for (int tip = 0; tip < 3; ++tip) {
            ASSERT_NE(demo->tutorialTip, nullptr);
            Click(demo->tutorialTip->nextBtn);
        }
    }
    // Steps until the first swipe of the demonstration has drawn its plate.
    void StepIntoASwipe() {
        harness->StepSeconds(2.2);
        ASSERT_NE(CatchPlateManager::GetInstance()->catchPlate, nullptr);
    }
    // A tap on the field below the middle of the screen, away from every button.
    void TouchField() {
        const rt::Vector3 at = MainCamera::GetCamera()->WorldToScreenPoint({0, -5, 0});
        input().PressMouse({at.x, at.y});
        harness->Step();
        input().ReleaseMouse({at.x, at.y});
        harness->Step();
    }
    static size_t ShownTips() {
        return MainCanvas::GetTrans()->gameObject()->GetComponentsInChildren<TutorialTip>(false).size();
    }
    // Steps the seconds, keeping every plate the demonstration draws meanwhile.
    void StepKeepingPlates(double seconds, std::vector<rt::Ref<CatchPlate>>& plates) {
        for (int frame = 0; frame < seconds * 60; ++frame) {
            harness->Step();
            if (CatchPlate* plate = CatchPlateManager::GetInstance()->catchPlate.get();
                plate && std::ranges::none_of(plates, [plate](const auto& kept) { return kept == plate; }))
                plates.emplace_back(plate);
        }
    }
};

// A released lollipop that cannot reach the star any more must not leave the battle frozen under the
// overlay, in this run or in the next one (the flag would stay set).
TEST_F(TutorialDemoWayOutTest, WithoutTheStarEatenTheTipsStillComeAndTheTutorialEnds) {
    struct Case {
        const char* what;
        void (*spoil)(Demo*);
        double within;
    };
    for (const Case& c : {
             Case{"the lollipop fell out", [](Demo*) { Lollipop::main->Recycle(); }, 0.1},
             Case{"the star was taken away", [](Demo* demo) { demo->demoStar->Recycle(); }, 0.1},
             Case{"the lollipop missed",
                  [](Demo* demo) {
                      demo->demoStar->transform()->setPosition({-4, -7, 0});
                  },
                  Demo::kStarTimeout + 0.2},
         }) {
        SCOPED_TRACE(c.what);
        Boot({});
        MakeFirstRun();
        Demo* demo = StartDemo();
        ASSERT_NE(demo, nullptr);
        ReleaseAfterOneSwipe(demo);
        c.spoil(demo);
        harness->StepSeconds(c.within);
        ASSERT_NE(demo->tutorialTip, nullptr) << "the score tip shows";
        EXPECT_EQ(demo->tutorialTip->contentTxt->text, Vantora::Language::GetStr("Tutorial", "score"));
        for (int tip = 0; tip < 3; ++tip) Click(demo->tutorialTip->nextBtn);
        EXPECT_EQ(TutorialController::GetInstance()->currentHandler, nullptr);
        // A lollipop still held waits for the player's first touch on the field.
        if (TutorialHandOver::GetInstance()) TouchField();
        EXPECT_FALSE(BattleSession::pause);
        EXPECT_FALSE(PlayerPrefManager::GetUserData().tutorial);
        EXPECT_EQ(demo->demoStar, nullptr) << "the demonstration's star does not outlive it";
        EXPECT_EQ(harness->log().Count(rt::LogLevel::Error), 0u);
    }
}

TEST_F(TutorialDemoWayOutTest, DuringTheDemoNoCauseOfAPauseOpensThePausePanel) {
    Demo* demo = StartDemo();
    ASSERT_NE(demo, nullptr);
    StepIntoASwipe();
    struct Cause {
        const char* name;
        std::function<void()> act;
    };
    for (const Cause& cause :
         {Cause{"Esc", [this] { PressKey(rt::KeyCode::Escape); }},
          Cause{"the pause button", [this] { Click(BattlePanel::GetInstance()->pauseBtn); }},
          Cause{"focus lost",
                [this] {
                    harness->engine().SetApplicationFocused(false);
                    harness->Step();
                    harness->engine().SetApplicationFocused(true);
                }},
          Cause{"minimised", [this] {
                    harness->engine().SetApplicationPaused(true);
                    harness->Step();
                    harness->engine().SetApplicationPaused(false);
                }}}) {
        SCOPED_TRACE(cause.name);
        cause.act();
        harness->StepSeconds(0.5);
        EXPECT_EQ(PausePanel::GetInstance(), nullptr);
        EXPECT_EQ(rt::Time::timeScale(), 1);
        EXPECT_EQ(TutorialController::GetInstance()->currentHandler, demo) << "the swipes go on";
    }
    // Nothing was kept back for later either: the demonstration goes on to its end unpaused.
    ReleaseAfterOneSwipe(demo);
    harness->StepSeconds(0.5);
    EXPECT_EQ(PausePanel::GetInstance(), nullptr);
}

TEST_F(TutorialDemoWayOutTest, ABattleLeftDuringTheDemoTakesItsPlatesAlong) {
    struct Case {
        const char* when;
        bool released;
    };
    for (const Case& c : {Case{"in the middle of a swipe", false}, Case{"with the lollipop falling", true}}) {
        SCOPED_TRACE(c.when);
        Boot({});
        GameSession::userData.SetTutorial(true);
        Demo* demo = StartDemo();
        ASSERT_NE(demo, nullptr);
        std::vector<rt::Ref<CatchPlate>> plates;
        StepKeepingPlates(2.3, plates);
        ASSERT_NE(CatchPlateManager::GetInstance()->catchPlate, nullptr) << "drawing";
        if (c.released) {
            Click(demo->tutorialTip->nextBtn);
            StepKeepingPlates(2.1, plates);
            ASSERT_EQ(demo->updateAction, &Demo::UpdateWaitStar);
        }
        ASSERT_TRUE(CommonUtil::TransitToMain());
        StepUntilUncovered();
        ASSERT_TRUE(InState(GameState::Main));
        for (const auto& plate : plates) EXPECT_FALSE(plate->gameObject()->activeInHierarchy());
        EXPECT_EQ(harness->log().Count(rt::LogLevel::Error), 0u);
    }
}

TEST_F(TutorialDemoWayOutTest, AfterTheTipsTheBattleWaitsForThePlayersFirstTouchOnTheField) {
    Demo* demo = StartDemo();
    ASSERT_NE(demo, nullptr);
    ReleaseAfterOneSwipe(demo);
    ASSERT_NO_FATAL_FAILURE(ClickThroughTheTips(demo));
    ASSERT_EQ(TutorialController::GetInstance()->currentHandler, nullptr);

    TutorialHandOver* handOver = TutorialHandOver::GetInstance();
    ASSERT_NE(handOver, nullptr);
    ASSERT_NE(handOver->tip, nullptr);
    EXPECT_EQ(handOver->tip->contentTxt->text, Vantora::Language::GetStr("Tutorial", "your_turn"));
    EXPECT_FALSE(handOver->tip->nextBtn->gameObject()->activeSelf());
    Lollipop* lollipop = Lollipop::main.get();
    const rt::Vector3 heldAt = lollipop->transform()->position();
    const float fullTime = BattleSession::timer();
    // Time to read: nothing moves, nothing spawns, the clock stands.
    harness->StepSeconds(5);
    EXPECT_TRUE(lollipop->rigid->IsSleeping());
    EXPECT_EQ(lollipop->transform()->position(), heldAt);
    EXPECT_EQ(BattleSession::timer(), fullTime);
    EXPECT_TRUE(Spawner::GetInstance()->pause);
    // The pause button is a button, not the player's turn.
    Click(BattlePanel::GetInstance()->pauseBtn);
    ASSERT_NE(PausePanel::GetInstance(), nullptr);
    Click(PausePanel::GetInstance()->returnBtn);
    harness->StepSeconds(0.4);
    EXPECT_TRUE(lollipop->rigid->IsSleeping());
    EXPECT_EQ(TutorialHandOver::GetInstance(), handOver);

    TouchField();
    EXPECT_EQ(TutorialHandOver::GetInstance(), nullptr);
    EXPECT_FALSE(lollipop->rigid->IsSleeping());
    EXPECT_FALSE(BattleSession::pause);
    EXPECT_FALSE(Spawner::GetInstance()->pause);
    harness->StepSeconds(0.5);
    EXPECT_LT(BattleSession::timer(), fullTime) << "the count-down starts with the touch";
    EXPECT_EQ(ShownTips(), 0u);

    // The next battle starts at once.
    BattleSession::Over();
    ASSERT_TRUE(CommonUtil::RestartBattle());
    StepUntilUncovered();
    EXPECT_EQ(TutorialHandOver::GetInstance(), nullptr);
    harness->StepSeconds(0.3);
    EXPECT_LT(BattleSession::timer(), Level(1)->duration);
    EXPECT_EQ(harness->log().Count(rt::LogLevel::Error), 0u);
}

TEST_F(TutorialDemoWayOutTest, ABattleLeftWhileItWaitsForTheTouchLeavesNoTipAndNoFrozenBattle) {
    Demo* demo = StartDemo();
    ASSERT_NE(demo, nullptr);
    ReleaseAfterOneSwipe(demo);
    ASSERT_NO_FATAL_FAILURE(ClickThroughTheTips(demo));
    ASSERT_NE(TutorialHandOver::GetInstance(), nullptr);
    Click(BattlePanel::GetInstance()->pauseBtn);
    Click(PausePanel::GetInstance()->replayBtn);
    StepUntilUncovered();
    ASSERT_TRUE(InState(GameState::Battle));
    EXPECT_EQ(TutorialHandOver::GetInstance(), nullptr);
    EXPECT_EQ(ShownTips(), 0u);
    EXPECT_FALSE(BattleSession::pause);
    harness->StepSeconds(0.3);
    EXPECT_LT(BattleSession::timer(), Level(1)->duration);
    EXPECT_EQ(harness->log().Count(rt::LogLevel::Error), 0u);
}

}  // namespace
