/*
 * Checks the tutorial overlay by clicking through it: a panel covers a full-screen button, and
 * holes and tips are shown on the panel. Clicks go in as screen points while holes and tips are
 * placed in world space, so a test converts the same canvas point in two ways. Counters record
 * which of the panel's events heard a click and whether the button beneath got it. The panel's
 * listeners hear one click and are then dropped, so Listen has to be called again before a further
 * round can be counted.
 */
#include <gtest/gtest.h>

#include <optional>

#include "game/core/GameObjectPool.h"
#include "game/layout/ScreenRectPosUtil.h"
#include "game/tutorial/FingerPanel.h"
#include "game/tutorial/StencilMask.h"
#include "game/tutorial/StencilPanel.h"
#include "game/tutorial/TutorialTip.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/CanvasGroup.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/Text.h"
#include "tests/game/ui/OverlayFixture.h"

namespace {

class StencilPanelTest : public OverlayFixture {
protected:
    void SetUp() override {
        OverlayFixture::SetUp();
        beneath = FullScreen("Beneath")->AddComponent<rt::Button>();
        beneath->gameObject()->AddComponent<rt::Image>();
        beneath->onClick.AddListener([this] { ++beneathClicks; });
        panel = StencilPanel::Create();
        // A fatal failure in SetUp also skips the test body, so no test runs with a null panel.
        ASSERT_NE(panel, nullptr);
        panel->Init();
        // The panel stays fully transparent in these tests, so blocking a click cannot depend on
        // being seen.
        panel->canvas->setAlpha(0);
        Listen();
    }
    void Listen() {
        panel->onClick.AddListener([this] { ++clicks; });
        panel->onClickMask.AddListener([this] { ++maskClicks; });
        panel->onClickBlock.AddListener([this] { ++blockClicks; });
    }
    rt::Vector3 WorldOf(rt::Vector2 canvasPoint) const {
        return mainCanvas->transform()->TransformPoint(canvasPoint);
    }

    rt::Button* beneath = nullptr;
    StencilPanel* panel = nullptr;
    int beneathClicks = 0, clicks = 0, maskClicks = 0, blockClicks = 0;
};

TEST_F(StencilPanelTest, TheTemplatesBuildWithTheirComponentOnTheRoot) {
    // Collects log output from here on, so an error logged while a template is built fails the
    // test even if the object comes out.
    rt::Log::Capture log;
    EXPECT_NE(panel->blockBtn, nullptr);
    EXPECT_NE(panel->maskContainer, nullptr);
    EXPECT_EQ(panel->canvas, panel->GetComponent<rt::CanvasGroup>()) << "the fade binds the root's group";
    StencilMask* mask = StencilMask::Create(panel->maskContainer);
    ASSERT_NE(mask, nullptr);
    EXPECT_NE(mask->button, nullptr);
    // Without a parent the tip goes directly under the main canvas.
    TutorialTip* tip = TutorialTip::Create(nullptr);
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->transform()->parent(), MainCanvas::GetTrans());
    EXPECT_TRUE(tip->contentTxt && tip->nextTxt && tip->nextBtn && tip->rectTrans);
    EXPECT_NE(FingerPanel::Create(MainCanvas::GetMiddle()), nullptr);
    EXPECT_EQ(log.Count(rt::LogLevel::Error), 0u);
}

// Even invisible, the overlay lets no click through; each of its events hears one click.
TEST_F(StencilPanelTest, ClicksInsideAndOutsideTheHoleFireTheirEventsOnceAndReachNothingBeneath) {
    // The hole is 200 x 200 around the origin and reaches from -100 to 100 on both axes. The point
    // (90, -90) is inside though it lies 127 from the centre, so the hole is square and not round;
    // (110, 0) is just outside.
    StencilMask* hole = panel->ShowMask(WorldOf({0, 0}), {}, {200, 200});
    ASSERT_NE(hole, nullptr);
    const rt::Vector2 inside = ScreenOf({90, -90});
    const rt::Vector2 outside = ScreenOf({110, 0});

    Click(outside);
    EXPECT_EQ(blockClicks, 1);
    EXPECT_EQ(maskClicks, 0);
    EXPECT_EQ(clicks, 1);
    // The click inside fires the mask event for the first time, but the general click listener was
    // already used up by the click outside.
    Click(inside);
    EXPECT_EQ(maskClicks, 1);
    EXPECT_EQ(clicks, 1) << "one-shot: heard only the first click";
    Click(inside);
    Click(outside);
    EXPECT_EQ(maskClicks + blockClicks + clicks, 3) << "nobody listens any more";
    EXPECT_EQ(beneathClicks, 0);

    // Puts a listener back on each event. The click after the hole is hidden uses those for block
    // and general clicks and leaves the mask listener waiting.
    Listen();
    panel->HideAllMask();
    EXPECT_TRUE(panel->masks.empty());
    Click(inside);
    EXPECT_EQ(blockClicks, 2) << "without the hole the place is outside";
    EXPECT_EQ(beneathClicks, 0);

    // A hole let through to the field takes no clicks: they reach what lies beneath.
    Listen();
    // Listeners for block and mask clicks are waiting at this point, so their unchanged counts
    // show that the panel did not take these clicks, not merely that nobody was listening.
    panel->ShowMask(WorldOf({0, 0}), {}, {200, 200})->SetClickable(false);
    Click(inside);
    EXPECT_EQ(beneathClicks, 1);
    EXPECT_EQ(maskClicks, 1);
    panel->Close();
    Click(outside);
    EXPECT_EQ(beneathClicks, 2) << "closed, it is gone";
    EXPECT_EQ(blockClicks, 2);
}

TEST_F(StencilPanelTest, ATipPlacesItsPivotAndShowsNextOnlyWithACallbackWhichRunsOnce) {
    TutorialTip* tip = TutorialTip::Create(panel->transform());
    ASSERT_NE(tip, nullptr);
    const rt::Vector3 at = WorldOf({-100, 50});
    // The fraction (1, 0.5) names the point of the tip that goes to the given place, here the
    // middle of its right edge. No callback is given, so the next button stays hidden.
    tip->Show("Hello", {1, 0.5f}, at, {}, std::nullopt);
    EXPECT_EQ(tip->contentTxt->text, "Hello");
    EXPECT_FALSE(tip->nextBtn->gameObject()->activeInHierarchy());
    const rt::Vector3 rightMiddle = ScreenRectPosUtil::GetByPivot(tip->rectTrans, {1, 0.5f});
    EXPECT_NEAR(rightMiddle.x, at.x, 1e-4f);
    EXPECT_NEAR(rightMiddle.y, at.y, 1e-4f);

    int nexts = 0;
    // The same tip is shown again with another corner, an offset and a callback. Its lower-left
    // corner must land one world unit to the right of the place.
    tip->Show("Again", {0, 0}, at, {1, 0, 0}, SimpleEvent::Listener([&] { ++nexts; }));
    ASSERT_TRUE(tip->nextBtn->gameObject()->activeInHierarchy());
    EXPECT_EQ(tip->nextTxt->text, Vantora::Language::GetStr("Tutorial", "next"));
    const rt::Vector3 lowerLeft = ScreenRectPosUtil::GetByPivot(tip->rectTrans, {0, 0});
    EXPECT_NEAR(lowerLeft.x, at.x + 1, 1e-4f) << "the offset is in world units at the reference width";
    // The button's position depends on where the tip now stands, so it is read after the second
    // Show.
    const rt::Vector2 next = camera->WorldToScreenPoint(tip->nextBtn->transform()->position());
    Click(next);
    // The second click finds the callback already used, and the panel behind the tip keeps it from
    // the button beneath.
    Click(next);
    EXPECT_EQ(nexts, 1);
    EXPECT_EQ(beneathClicks, 0);
}

}  // namespace
