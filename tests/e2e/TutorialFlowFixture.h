#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/tutorial/StencilMask.h"
#include "game/tutorial/StencilPanel.h"
#include "game/tutorial/TutorialController.h"
#include "game/tutorial/TutorialTip.h"
#include "game/ui/BattlePanel.h"
#include "runtime/core/RectTransform.h"
#include "runtime/core/Screen.h"
#include "tests/e2e/MenuFlowFixture.h"

// The real loading and main menu on the fixture levels, with the tutorial still to be shown.
class TutorialFlowTest : public MenuFlowTest {
protected:
    // Boots with the tutorial flag set and steps into the main menu, where the tutorial starts.
    void BootFirstRun(rt::LaunchOptions options = {}) {
        Boot(options);
        MakeFirstRun();
        harness->StepSeconds(kLoadingSeconds);
        ASSERT_TRUE(InState(GameState::Main));
    }

    static TutorialHandler* current() {
        return TutorialController::instance ? TutorialController::instance->currentHandler : nullptr;
    }
    template <class T>
    static T* CurrentAs() {
        return dynamic_cast<T*>(current());
    }

    // A player's click at a screen point: press and release, one frame each.
    void ClickAt(rt::Vector2 at) {
        input().PressMouse(at);
        harness->Step();
        input().ReleaseMouse(at);
        harness->Step();
    }
    // The screen rectangle an interface element covers.
    static rt::Rect ScreenRect(const rt::Component* element) {
        rt::Vector3 corners[4];
        element->gameObject()->rectTransform()->GetWorldCorners(corners);
        const rt::Vector3 low = MainCamera::GetCamera()->WorldToScreenPoint(corners[0]);
        const rt::Vector3 high = MainCamera::GetCamera()->WorldToScreenPoint(corners[2]);
        return {low.x, low.y, high.x - low.x, high.y - low.y};
    }
    // The single hole the overlay shows.
    static StencilMask* OnlyHole(const StencilPanel* panel) {
        EXPECT_EQ(panel->masks.size(), 1u);
        return panel->masks.empty() ? nullptr : panel->masks.front().get();
    }
    // The battle demo's last steps, in order: each tip points at a part of the battle panel.
    struct HudStep {
        const char* id;
        const rt::RectTransform* container;
    };
    static std::vector<HudStep> HudSteps() {
        const BattlePanel* hud = BattlePanel::GetInstance();
        return {{"score", hud->scoreContainer}, {"time", hud->timerContainer}, {"rate", hud->rateContainer}};
    }
    // Active tutorial pieces anywhere under the main canvas.
    template <class T>
    static size_t ShownAnywhere() {
        return MainCanvas::GetTrans()->gameObject()->GetComponentsInChildren<T>(false).size();
    }
};
