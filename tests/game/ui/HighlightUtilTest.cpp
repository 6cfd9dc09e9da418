#include <gtest/gtest.h>

#include <string>

#include "game/ui/ColorMask.h"
#include "game/ui/HighlightUtil.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/GraphicRaycaster.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/Material.h"
#include "runtime/ui/Text.h"
#include "tests/game/ui/OverlayFixture.h"

namespace {

// Two buttons with captions under a mask that dims the whole screen.
class HighlightUtilTest : public OverlayFixture {
protected:
    void SetUp() override {
        OverlayFixture::SetUp();
        lifted = MakeButton("Lifted", {0, 300}, &liftedClicks);
        dimmed = MakeButton("Dimmed", {0, -300}, &dimmedClicks);
        ColorMask* mask = ColorMask::Create();
        mask->Init({0, 0, 0, 0.8f});
        mask->FadeIn();
    }
    void TearDown() override {
        HighlightUtil::HideAll();
        OverlayFixture::TearDown();
    }
    rt::Button* MakeButton(const std::string& name, rt::Vector2 at, int* clicks) {
        auto* object = rt::GameObject::Create(name, MainCanvas::GetMiddle(), true);
        object->rectTransform()->setAnchoredPosition(at);
        object->rectTransform()->setSizeDelta({400, 200});
        object->AddComponent<rt::Image>();
        auto* caption = rt::GameObject::Create("Caption", object->transform(), true);
        caption->AddComponent<rt::Text>()->raycastTarget = false;
        auto* hidden = rt::GameObject::Create("Hidden", object->transform(), true);
        hidden->AddComponent<rt::Image>();
        hidden->SetActive(false);
        auto* button = object->AddComponent<rt::Button>();
        button->onClick.AddListener([clicks] { ++*clicks; });
        return button;
    }
    void ClickBoth() {
        Click(ScreenOf({0, 300}));
        Click(ScreenOf({0, -300}));
    }

    rt::Button* lifted = nullptr;
    rt::Button* dimmed = nullptr;
    int liftedClicks = 0;
    int dimmedClicks = 0;
};

TEST_F(HighlightUtilTest, ALiftedControlDrawsAboveTheMaskTakesClicksAndHideAllPutsItBack) {
    ClickBoth();
    ASSERT_EQ(liftedClicks + dimmedClicks, 0);

    HighlightUtil::Show(lifted);
    auto* canvas = lifted->GetComponent<rt::Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_TRUE(canvas->overrideSorting);
    EXPECT_EQ(canvas->renderOrder(), MainCanvas::GetCanvas()->sortingOrder + 1);
    EXPECT_NE(lifted->GetComponent<rt::GraphicRaycaster>(), nullptr);
    const auto highlight = rt::Material::Load("UI/Highlight/Highlight");
    ASSERT_NE(highlight, nullptr);
    EXPECT_EQ(lifted->GetComponent<rt::Image>()->material, highlight);
    EXPECT_EQ(lifted->transform()->Find("Caption")->GetComponent<rt::Text>()->material, highlight);
    // Only the active children.
    EXPECT_EQ(lifted->transform()->Find("Hidden")->GetComponent<rt::Image>()->material, nullptr);
    EXPECT_EQ(HighlightUtil::graphics.size(), 2u);
    ClickBoth();
    EXPECT_EQ(liftedClicks, 1);
    EXPECT_EQ(dimmedClicks, 0);

    HighlightUtil::HideAll();
    EXPECT_EQ(lifted->GetComponent<rt::Canvas>(), nullptr);
    EXPECT_EQ(lifted->GetComponent<rt::GraphicRaycaster>(), nullptr);
    EXPECT_EQ(lifted->GetComponent<rt::Image>()->material, nullptr);
    EXPECT_EQ(lifted->transform()->Find("Caption")->GetComponent<rt::Text>()->material, nullptr);
    EXPECT_TRUE(HighlightUtil::canvases.empty() && HighlightUtil::raycasters.empty() &&
                HighlightUtil::graphics.empty());
    ClickBoth();
    EXPECT_EQ(liftedClicks, 1);
}

TEST_F(HighlightUtilTest, EveryLiftSinceTheLastHideAllIsUndone) {
    HighlightUtil::Show(lifted);
    HighlightUtil::Show(dimmed->GetComponent<rt::Image>());
    ClickBoth();
    EXPECT_EQ(liftedClicks, 1);
    EXPECT_EQ(dimmedClicks, 1);
    HighlightUtil::HideAll();
    ClickBoth();
    EXPECT_EQ(liftedClicks + dimmedClicks, 2);
    EXPECT_EQ(dimmed->GetComponent<rt::Canvas>(), nullptr);
}

}  // namespace
