#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/ui/ColorMask.h"
#include "game/ui/ColorTransition.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Image.h"
#include "tests/game/ui/OverlayFixture.h"

namespace {

// A button under the middle layer, and the overlays that must keep its clicks from it.
class OverlayClickTest : public OverlayFixture {
protected:
    void SetUp() override {
        OverlayFixture::SetUp();
        auto* object = rt::GameObject::Create("Button", MainCanvas::GetMiddle(), true);
        object->rectTransform()->setSizeDelta({400, 200});
        object->AddComponent<rt::Image>();
        object->AddComponent<rt::Button>()->onClick.AddListener([this] { ++clicks; });
    }
    int ClicksOnButton() {
        const int before = clicks;
        Click(ScreenOf({0, 0}));
        return clicks - before;
    }
    int clicks = 0;
};

TEST_F(OverlayClickTest, NothingBeneathATransitionOrAMaskTakesClicksUntilItIsGone) {
    struct Case {
        std::string name;
        std::function<std::function<void()>()> show;  // shows the overlay, gives what takes it away
    };
    const Case cases[] = {
        {"transition",
         [] {
             // Just started, still clear, it already covers the screen.
             ColorTransition* transition = ColorTransition::Create();
             transition->Init(0.5f, {1, 1, 1, 1});
             return [transition] { transition->Close(); };
         }},
        {"mask",
         [] {
             ColorMask* mask = ColorMask::Create();
             mask->Init({0, 0, 0, 0.8f});
             mask->FadeIn();
             return [mask] { mask->FadeOut(); };
         }},
        {"mask on the top layer",
         [] {
             ColorMask* mask = ColorMask::Create(MainCanvas::GetTop());
             mask->Init({0, 0, 0, 0.8f});
             return [mask] { mask->Close(); };
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(ClicksOnButton(), 1);
        const std::function<void()> hide = c.show();
        EXPECT_EQ(ClicksOnButton(), 0);
        Frames(60);
        EXPECT_EQ(ClicksOnButton(), 0);
        hide();
        Frames(60);
        EXPECT_EQ(ClicksOnButton(), 1);
    }
}

}  // namespace
