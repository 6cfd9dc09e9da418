#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/data/MainPageItemData.h"
#include "game/tutorial/TutorialHandler_ClickPageItem.h"
#include "game/ui/InfoPanel.h"
#include "game/ui/LockPanel.h"
#include "game/ui/MainModal.h"
#include "runtime/ui/Text.h"
#include "tests/e2e/TutorialFlowFixture.h"

namespace {

bool Shows(const rt::Component* element) { return element->gameObject()->activeInHierarchy(); }

// The level page of sixty fixture levels, scrolled as a player scrolls it.
class LevelMapTest : public TutorialFlowTest {
protected:
    void SetUp() override { levelFixture = SB_FIXTURES_DIR "/levelmap"; }

    // The menu with `reached` as the newest level, once its first buttons have shown up.
    void Open(int reached, rt::LaunchOptions options = {}) {
        BootMenu(options);
        if (reached != GameSession::userData.level) {
            GameSession::userData.SetLevel(reached);
            controller().SetState(GameState::Main);
            harness->Step();
        }
        ASSERT_EQ(Items().size(), 60u);
    }
    static MainPage& page() { return *menu().page; }

    // The band of the screen between the title's bottom and the tree's top, where a level shows whole.
    static std::pair<float, float> Band() {
        const rt::Rect title =
            ScreenRect(menu().titleTxt->transform()->parent()->gameObject()->rectTransform());
        const rt::Rect tree = ScreenRect(menu().treeBtn);
        return {tree.y + tree.height, title.y};
    }
    static bool WhollyInBand(const MainPageItem* item) {
        const rt::Rect at = ScreenRect(item->button);
        const auto [low, high] = Band();
        return at.y >= low - 0.5f && at.y + at.height <= high + 0.5f;
    }
    // Press at `from`, move in even steps, one a frame, and release at `to` in the frame after the last;
    // the page's scroll just before the release.
    float Drag(rt::Vector2 from, rt::Vector2 to, int steps, bool finger) {
        if (finger)
            input().PressFinger(1, from);
        else
            input().PressMouse(from);
        harness->Step();
        for (int i = 1; i <= steps; ++i) {
            const rt::Vector2 at = from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps));
            if (finger)
                input().MoveFinger(1, at);
            else
                input().MoveMouse(at);
            harness->Step();
        }
        const float held = page().scroll();
        if (finger)
            input().ReleaseFinger(1, to);
        else
            input().ReleaseMouse(to);
        harness->Step();
        return held;
    }
    static size_t PanelsOpen() { return Shown<InfoPanel>() + Shown<LockPanel>(); }
    // Canvas units per screen pixel on the page.
    static float CanvasPerPixel() {
        const rt::Rect view = ScreenRect(page().viewport);
        return page().viewport->rect().height / view.height;
    }
};

TEST_F(LevelMapTest, ADragScrollsWithoutOpeningALevelAndATapAfterItOpensOne) {
    struct Case {
        const char* name;
        bool finger;
        // Frames the move takes.
        int steps;
    };
    for (const Case& c :
         {Case{"mouse", false, 10}, Case{"finger", true, 10}, Case{"a quick flick", true, 2}}) {
        SCOPED_TRACE(c.name);
        Open(1);
        harness->StepSeconds(3);
        const float before = page().scroll();
        EXPECT_EQ(before, 0) << "level 1 is the newest";
        // From level 13's button upwards: the content follows the finger, so the drag ends on that
        // button, still in view.
        const rt::Vector2 from = ScreenOf(ItemOf(13)->button);
        const float held = Drag(from, from + rt::Vector2{0, 150}, c.steps, c.finger);
        EXPECT_TRUE(Shows(ItemOf(13)));
        EXPECT_EQ(PanelsOpen(), 0u) << "a drag never opens a level";
        EXPECT_FALSE(MainModal::IsOpen());
        EXPECT_NEAR(held - before, 150 * CanvasPerPixel(), 1);
        // A flick goes on coasting and slows to a stop.
        const float released = page().scroll();
        harness->StepSeconds(3);
        EXPECT_GE(page().scroll(), released);
        const float rested = page().scroll();
        harness->StepSeconds(0.5);
        EXPECT_EQ(page().scroll(), rested);

        // A tap on a button in view, now still, opens its level.
        MainPageItem* target = nullptr;
        for (MainPageItem* item : Items())
            if (!target && WhollyInBand(item) && Shows(item)) target = item;
        ASSERT_NE(target, nullptr);
        Click(target->button);
        harness->StepSeconds(0.4);
        EXPECT_EQ(PanelsOpen(), 1u) << "level " << target->itemData->index;
        EXPECT_EQ(harness->log().Count(rt::LogLevel::Error), 0u);
    }
}

TEST_F(LevelMapTest, APressThatStopsACoastingPageOpensNothing) {
    Open(1);
    harness->StepSeconds(3);
    const rt::Vector2 from = ScreenOf(ItemOf(9)->button);
    Drag(from, from + rt::Vector2{0, 400}, 4, true);
    harness->Step();
    const float coasting = page().scroll();
    harness->Step();
    ASSERT_GT(page().scroll(), coasting) << "the flick left the page coasting";
    for (MainPageItem* item : Items())
        if (WhollyInBand(item)) {
            Click(item->button);
            break;
        }
    harness->StepSeconds(0.4);
    EXPECT_EQ(PanelsOpen(), 0u);
}

TEST_F(LevelMapTest, TheWheelScrollsThePageOnlyOverThePage) {
    Open(1);
    harness->StepSeconds(3);
    const rt::Vector2 over = ScreenOf(ItemOf(6)->button);
    input().MoveMouse(over);
    harness->Step();
    input().ScrollMouse({0, -2});
    harness->Step();
    const float scrolled = page().scroll();
    EXPECT_GT(scrolled, 150) << "two notches down, towards the later levels";
    input().ScrollMouse({0, 1});
    harness->Step();
    EXPECT_LT(page().scroll(), scrolled);
    // Over the title the wheel turns nothing.
    const float before = page().scroll();
    input().MoveMouse(ScreenOf(menu().titleTxt));
    harness->Step();
    input().ScrollMouse({0, -3});
    harness->Step();
    EXPECT_EQ(page().scroll(), before);
}

TEST_F(LevelMapTest, TheNewestLevelShowsOnOpeningAndTheButtonsInViewComeUpFirst) {
    for (int reached : {1, 26, 60}) {
        SCOPED_TRACE("reached level " + std::to_string(reached));
        Open(reached);
        MainPageItem* newest = ItemOf(reached);
        EXPECT_TRUE(WhollyInBand(newest));
        // The stagger counts the buttons in view, not level numbers: all of them are up within a row's
        // worth of the drawn rows, whatever their numbers.
        harness->StepSeconds(0.1 * page().drawnRows() * page().columns + 0.05);
        EXPECT_TRUE(Shows(newest));
        for (const MainPageItem* item : Items())
            if (WhollyInBand(item)) {
                EXPECT_TRUE(Shows(item)) << "level " << item->itemData->index;
            }
    }
}

TEST_F(LevelMapTest, TheTutorialPointsAtLevelOneOnAFreshSave) {
    BootFirstRun();
    harness->StepSeconds(1);
    auto* pick = CurrentAs<TutorialHandler_ClickPageItem>();
    ASSERT_NE(pick, nullptr);
    EXPECT_EQ(pick->button.get(), ItemOf(1)->button);
    EXPECT_TRUE(WhollyInBand(ItemOf(1)));
    // The tutorial's overlay covers the page: no drag or wheel moves it under the hole.
    const rt::Vector2 from = ScreenOf(ItemOf(8)->button);
    Drag(from, from + rt::Vector2{0, 300}, 8, false);
    input().MoveMouse(from);
    input().ScrollMouse({0, -3});
    harness->Step();
    EXPECT_EQ(page().scroll(), 0);
}

TEST_F(LevelMapTest, EveryButtonCanBeScrolledWhollyIntoViewAndTappedAtEveryFormat) {
    struct Format {
        const char* name;
        int width, height;
    };
    for (const Format& format :
         {Format{"9:16", 540, 960}, Format{"9:19.5", 540, 1170}, Format{"3:4", 720, 960}}) {
        SCOPED_TRACE(format.name);
        rt::LaunchOptions options;
        options.width = format.width;
        options.height = format.height;
        // Every level but the last won, so that each tap opens the info panel of its level.
        Open(60, options);
        harness->StepSeconds(4);
        const int rowsThatFit =
            static_cast<int>(std::ceil(page().viewport->rect().height / page().cellPitch.y));
        for (int level = 1; level <= 60; ++level) {
            SCOPED_TRACE("level " + std::to_string(level));
            MainPageItem* item = ItemOf(level);
            // The wheel over the page, a notch at a time, towards the level.
            for (int notch = 0; notch < 40 && !WhollyInBand(item); ++notch) {
                input().MoveMouse(ScreenOf(page().viewport));
                const float middle = ScreenOf(page().viewport).y, at = ScreenOf(item->button).y;
                input().ScrollMouse({0, at > middle ? 1.0f : -1.0f});
                harness->Step();
                EXPECT_LE(page().drawnRows(), rowsThatFit + 1);
            }
            ASSERT_TRUE(WhollyInBand(item));
            harness->StepSeconds(0.05);
            ASSERT_TRUE(Shows(item));
            Click(item->button);
            harness->StepSeconds(0.4);
            ASSERT_NE(InfoPanel::GetInstance(), nullptr);
            EXPECT_EQ(InfoPanel::GetInstance()->spawnData->index, level);
            PressKey(rt::KeyCode::Escape);
            harness->StepSeconds(0.4);
            ASSERT_FALSE(MainModal::IsOpen());
        }
        EXPECT_EQ(harness->log().Count(rt::LogLevel::Error), 0u);
    }
}

}  // namespace
