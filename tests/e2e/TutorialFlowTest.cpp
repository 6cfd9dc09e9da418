#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "game/battle/Spawner.h"
#include "game/input/CatchPlateManager.h"
#include "game/input/TouchManager.h"
#include "game/tutorial/FingerPanel.h"
#include "game/tutorial/TutorialHandler_BattleDemo.h"
#include "game/tutorial/TutorialHandler_ClickBegin.h"
#include "game/tutorial/TutorialHandler_ClickPageItem.h"
#include "game/ui/InfoPanel.h"
#include "game/ui/LockPanel.h"
#include "game/ui/PausePanel.h"
#include "runtime/physics/Rigidbody2D.h"
#include "runtime/ui/CanvasGroup.h"
#include "runtime/ui/Text.h"
#include "tests/e2e/TutorialFlowFixture.h"

namespace {

using Demo = TutorialHandler_BattleDemo;

std::filesystem::path FreshData(const std::string& name) {
    auto path =
        std::filesystem::temp_directory_path() / ("sweet-bounce-" + name + "-" + std::to_string(getpid()));
    std::filesystem::remove_all(path);
    return path;
}

bool Shows(const rt::Component* element) { return element && element->gameObject()->activeInHierarchy(); }

class TutorialRunTest : public TutorialFlowTest {
protected:
    // The guided clicks up to the first battle's demonstration: clicks too early or outside the hole are
    // swallowed, the one in the hole after the fade clicks the button beneath.
    void ClickThroughTheMenu() {
        auto* pick = CurrentAs<TutorialHandler_ClickPageItem>();
        ASSERT_NE(pick, nullptr) << "the tutorial starts at the first level";
        ASSERT_NE(pick->stencilPanel, nullptr);
        StencilMask* hole = OnlyHole(pick->stencilPanel.get());
        ASSERT_NE(hole, nullptr);
        rt::Button* first = Items().at(0)->button;
        ExpectCentredOn(hole, first);
        EXPECT_EQ(pick->stencilPanel->canvas->alpha(), 0) << "invisible at first";
        EXPECT_FALSE(Shows(pick->tutorialTip->nextBtn)) << "a tip without a callback has no next";
        EXPECT_EQ(pick->tutorialTip->contentTxt->text, Vantora::Language::GetStr("Tutorial", "select_level"));

        harness->StepSeconds(1.0);
        ClickAt(ScreenOf(first));
        EXPECT_EQ(Shown<InfoPanel>(), 0u) << "a click before the overlay has faded in does nothing";
        harness->StepSeconds(0.8);
        EXPECT_EQ(pick->stencilPanel->canvas->alpha(), 1);
        ClickAt(ScreenOf(Items().at(1)->button));
        EXPECT_EQ(Shown<LockPanel>() + Shown<InfoPanel>(), 0u)
            << "a click outside the hole reaches nothing beneath";
        ASSERT_EQ(current(), pick);

        ClickAt(ScreenOf(first));
        EXPECT_EQ(Shown<InfoPanel>(), 1u) << "the hole's click is the level button's";
        auto* begin = CurrentAs<TutorialHandler_ClickBegin>();
        ASSERT_NE(begin, nullptr);
        ASSERT_NE(begin->stencilPanel, nullptr);
        InfoPanel* info = InfoPanel::GetInstance();
        ExpectCentredOn(OnlyHole(begin->stencilPanel.get()), info->beginBtn);
        PressKey(rt::KeyCode::Escape);
        EXPECT_TRUE(Shows(info)) << "Esc does not close the panel a step points at";
        harness->StepSeconds(1.8);
        ClickAt(ScreenOf(info->closeBtn));
        EXPECT_TRUE(Shows(info)) << "the close button lies outside the hole";
        ClickAt(ScreenOf(info->beginBtn));
        StepUntilUncovered();
        ASSERT_TRUE(InState(GameState::Battle));
        ASSERT_NE(CurrentAs<Demo>(), nullptr) << "the battle's begin starts the demonstration";
    }

    static void ExpectCentredOn(const StencilMask* hole, const rt::Component* button) {
        ASSERT_NE(hole, nullptr);
        ASSERT_NE(button, nullptr);
        const rt::Vector2 holeCentre = ScreenRect(hole).center();
        const rt::Vector2 buttonCentre = ScreenRect(button).center();
        EXPECT_NEAR(holeCentre.x, buttonCentre.x, 0.5f);
        EXPECT_NEAR(holeCentre.y, buttonCentre.y, 0.5f);
    }

    // Steps until the demonstration's finger starts a swipe again, at most `seconds`.
    void StepUntilSwipeStarts(Demo* demo, double seconds) {
        for (int frame = 0; frame < seconds * 60; ++frame) {
            harness->Step();
            if (demo->updateAction == &Demo::UpdateFingerMoveForward && demo->timer < 0.05f) return;
        }
        ADD_FAILURE() << "no new swipe";
    }
};

TEST_F(TutorialRunTest, AFirstRunIsLedToTheDemoWhichEatsAStarPointsAtTheDisplayAndIsSavedAsDone) {
    const auto data = FreshData("tutorial-run");
    const rt::LaunchOptions options = rt::testing::Harness::HeadlessOptions(data);
    BootFirstRun(options);
    ClickThroughTheMenu();
    auto* demo = CurrentAs<Demo>();
    ASSERT_NE(demo, nullptr);
    Lollipop* lollipop = Lollipop::main.get();
    ASSERT_NE(lollipop, nullptr);
    const float fullTime = BattleSession::timer();
    EXPECT_TRUE(BattleSession::pause);
    EXPECT_TRUE(Spawner::GetInstance()->pause);

    harness->StepSeconds(1.05);
    EXPECT_TRUE(lollipop->rigid->IsSleeping()) << "held in the air";
    ASSERT_NE(demo->demoStar, nullptr);
    harness->StepSeconds(0.5);
    ASSERT_NE(demo->tutorialTip, nullptr);
    EXPECT_TRUE(Shows(demo->tutorialTip->nextBtn));
    EXPECT_TRUE(Shows(demo->fingerPanel.get()));

    // The player's own drag draws nothing, and the pause button does not react.
    const rt::Vector2 pauseAt = ScreenOf(BattlePanel::GetInstance()->pauseBtn);
    ClickAt(pauseAt);
    EXPECT_EQ(PausePanel::GetInstance(), nullptr);
    harness->StepSeconds(0.6);
    CatchPlate* plate = CatchPlateManager::GetInstance()->catchPlate.get();
    ASSERT_NE(plate, nullptr) << "the demonstrated swipe draws a real plate";
    // From the touch-down point, which the finger has left by one frame's move when it is first read.
    EXPECT_NEAR(plate->transform()->position().x, demo->beginFingerPos.x, 0.1f);
    EXPECT_NEAR(plate->transform()->position().y, demo->beginFingerPos.y, 0.01f);
    EXPECT_TRUE(lollipop->rigid->IsSleeping()) << "a plate drawn near it does not wake it";

    StepUntilSwipeStarts(demo, 2.0);
    EXPECT_EQ(BattleSession::curEnergy(), BattleSession::maxEnergy())
        << "every swipe starts with full energy";
    EXPECT_TRUE(plate->closing) << "the last swipe's plate is taken away";

    // Next in the middle of a swipe lets it finish; the lollipop falls only at its end.
    harness->StepSeconds(0.5);
    CatchPlate* last = CatchPlateManager::GetInstance()->catchPlate.get();
    ASSERT_NE(last, nullptr);
    Click(demo->tutorialTip->nextBtn);
    EXPECT_FALSE(demo->loopSlide);
    EXPECT_TRUE(lollipop->rigid->IsSleeping());
    for (int frame = 0; frame < 120 && demo->updateAction != &Demo::UpdateWaitStar; ++frame) harness->Step();
    ASSERT_EQ(demo->updateAction, &Demo::UpdateWaitStar);
    EXPECT_FALSE(lollipop->rigid->IsSleeping());
    EXPECT_FALSE(Shows(demo->fingerPanel.get()));
    EXPECT_TRUE(Shows(last) && !last->closing) << "the last plate stays";

    for (int frame = 0; frame < 300 && BattleSession::score() == 0; ++frame) harness->Step();
    EXPECT_EQ(BattleSession::score(), 1) << "the lollipop bounced off the last plate into the star";
    harness->Step();
    EXPECT_FLOAT_EQ(BattleSession::timer(), fullTime) << "the battle's time stands still meanwhile";

    for (const HudStep& pointer : HudSteps()) {
        SCOPED_TRACE(pointer.id);
        ASSERT_EQ(current(), demo);
        ASSERT_NE(demo->tutorialTip, nullptr);
        EXPECT_EQ(demo->tutorialTip->contentTxt->text, Vantora::Language::GetStr("Tutorial", pointer.id));
        EXPECT_TRUE(
            ScreenRect(OnlyHole(demo->stencilPanel.get())).Contains(ScreenRect(pointer.container).center()));
        // The whole tip is on the screen.
        const rt::Rect tip = ScreenRect(demo->tutorialTip.get());
        EXPECT_GE(tip.x, -0.5f);
        EXPECT_LE(tip.max().x, rt::Screen::width() + 0.5f);
        EXPECT_LE(tip.max().y, rt::Screen::height() + 0.5f);
        Click(demo->tutorialTip->nextBtn);
    }
    EXPECT_EQ(current(), nullptr) << "the battle is handed over";
    EXPECT_EQ(ShownAnywhere<StencilPanel>(), 0u);
    EXPECT_FALSE(TouchManager::GetInstance()->inputAction.has_value());
    EXPECT_FALSE(PlayerPrefManager::GetUserData().tutorial) << "saved as done";
    // It starts with the player's first touch on the field, which also draws the first plate.
    EXPECT_TRUE(lollipop->rigid->IsSleeping());
    harness->StepSeconds(1);
    EXPECT_FLOAT_EQ(BattleSession::timer(), fullTime);
    const rt::Vector3 below = MainCamera::GetCamera()->WorldToScreenPoint(lollipop->transform()->position() +
                                                                          rt::Vector3{-1.5f, -2.5f, 0});
    input().PressMouse({below.x, below.y});
    harness->Step();
    EXPECT_FALSE(BattleSession::pause);
    EXPECT_FALSE(Spawner::GetInstance()->pause);
    EXPECT_FALSE(lollipop->rigid->IsSleeping());
    input().MoveMouse({below.x + 300, below.y});
    harness->Step(3);
    EXPECT_NE(CatchPlateManager::GetInstance()->catchPlate, nullptr);
    input().ReleaseMouse({below.x + 300, below.y});
    harness->StepSeconds(0.5);
    EXPECT_LT(BattleSession::timer(), fullTime) << "the count-down runs again";
    EXPECT_EQ(BattleSession::score(), 1);
    EXPECT_EQ(harness->log().Count(rt::LogLevel::Error), 0u);

    // A second run on the same data keeps the saved flag and opens the plain menu.
    Boot(options);
    GameSession::userData = PlayerPrefManager::GetUserData();
    harness->StepSeconds(kLoadingSeconds);
    ASSERT_TRUE(InState(GameState::Main));
    EXPECT_EQ(current(), nullptr);
    EXPECT_EQ(ShownAnywhere<StencilPanel>(), 0u);
    harness.reset();
    std::filesystem::remove_all(data);
}

TEST_F(TutorialRunTest, ABattleLeftDuringTheDemoLeavesNothingBehindAndTheTutorialStartsAgain) {
    // Nothing in the game pauses the demonstration; the battle can still end under it (the window
    // closing, a tool), and quitting or replaying must find nothing of the demonstration left.
    struct Way {
        const char* name;
        bool quit;
    };
    for (const Way& way : {Way{"quit", true}, Way{"replay", false}}) {
        SCOPED_TRACE(way.name);
        BootFirstRun();
        ClickThroughTheMenu();
        harness->StepSeconds(2.2);
        auto* demo = CurrentAs<Demo>();
        ASSERT_NE(demo, nullptr);
        ASSERT_NE(CatchPlateManager::GetInstance()->catchPlate, nullptr) << "in the middle of a swipe";
        Star* star = demo->demoStar.get();
        ASSERT_NE(star, nullptr);

        BattleSession::Over();
        ASSERT_TRUE(way.quit ? CommonUtil::TransitToMain() : CommonUtil::RestartBattle());
        StepUntilUncovered();

        EXPECT_EQ(ShownAnywhere<FingerPanel>(), 0u);
        EXPECT_EQ(demo->demoStar, nullptr);
        // The pool may hand the star to the new battle, as one of its own targets.
        EXPECT_TRUE(!Shows(star) || std::ranges::count(BattleSession::targets, star) == 1)
            << "the demonstration's star is gone";
        EXPECT_FALSE(BattleSession::pause);
        EXPECT_TRUE(GameSession::userData.tutorial) << "not done yet";
        if (way.quit) {
            ASSERT_TRUE(InState(GameState::Main));
            EXPECT_FALSE(TouchManager::GetInstance()->inputAction.has_value());
            auto* pick = CurrentAs<TutorialHandler_ClickPageItem>();
            ASSERT_NE(pick, nullptr) << "the tutorial starts again at its first step";
            EXPECT_EQ(ShownAnywhere<StencilPanel>(), 1u) << "only the new step's overlay";
            EXPECT_EQ(ShownAnywhere<TutorialTip>(), 1u);
            EXPECT_EQ(pick->stencilPanel->masks.size(), 1u);
        } else {
            ASSERT_TRUE(InState(GameState::Battle));
            EXPECT_EQ(current(), nullptr) << "a replay plays without the demonstration";
            EXPECT_EQ(ShownAnywhere<StencilPanel>(), 0u);
            EXPECT_FALSE(TouchManager::GetInstance()->inputAction.has_value());
            EXPECT_FALSE(Spawner::GetInstance()->pause);
            EXPECT_FALSE(Lollipop::main->rigid->IsSleeping());
            const float before = BattleSession::timer();
            harness->StepSeconds(0.3);
            EXPECT_LT(BattleSession::timer(), before);
        }
        EXPECT_EQ(harness->log().Count(rt::LogLevel::Error), 0u);
    }
}

}  // namespace
