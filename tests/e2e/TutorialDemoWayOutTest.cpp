#include <gtest/gtest.h>

#include <string>

#include "game/tutorial/TutorialController.h"
#include "game/tutorial/TutorialHandler_BattleDemo.h"
#include "game/tutorial/TutorialTip.h"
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
        EXPECT_FALSE(BattleSession::pause);
        EXPECT_FALSE(PlayerPrefManager::GetUserData().tutorial);
        EXPECT_EQ(demo->demoStar, nullptr) << "the demonstration's star does not outlive it";
        EXPECT_EQ(harness->log().Count(rt::LogLevel::Error), 0u);
    }
}

}  // namespace
