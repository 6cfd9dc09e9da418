#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/layout/ScreenAdapter.h"
#include "game/ui/LoadingPanel.h"
#include "runtime/ui/Text.h"
#include "tests/game/ui/OverlayFixture.h"

namespace {

class LoadingPanelTest : public OverlayFixture {
protected:
    void TearDown() override {
        rt::Screen::SetSize(540, 960);
        ScreenAdapter::UpdateScreen();
        OverlayFixture::TearDown();
    }
};

TEST_F(LoadingPanelTest, ItShowsTheLoadingTextInThePlayersLanguage) {
    rt::Application::SetLanguageOverride(rt::SystemLanguage::ChineseTraditional);
    LoadingPanel* panel = LoadingPanel::Create();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->transform()->parent(), MainCanvas::GetMiddle());
    panel->Init();
    EXPECT_EQ(panel->txt->text, "載入中…");
    EXPECT_EQ(panel->txt->font, Vantora::Language::GetCnFont());
}

// The picture is cropped, never stretched, and leaves no edge of the screen bare.
TEST_F(LoadingPanelTest, ItsPictureCoversEveryScreenAtItsOwnAspect) {
    LoadingPanel* panel = LoadingPanel::Create();
    ASSERT_NE(panel, nullptr);
    const rt::RectTransform* picture =
        panel->transform()->Find("Backdrop/Picture")->gameObject()->rectTransform();
    for (rt::Vector2 screen : {rt::Vector2{540, 960}, rt::Vector2{540, 1170}, rt::Vector2{768, 1024}}) {
        SCOPED_TRACE(std::to_string(screen.x) + " x " + std::to_string(screen.y));
        rt::Screen::SetSize(static_cast<int>(screen.x), static_cast<int>(screen.y));
        ScreenAdapter::UpdateScreen();
        Frames(2);
        const rt::Rect canvas = MainCanvas::GetRectTrans()->rect();
        const rt::Rect drawn = picture->rect();
        EXPECT_NEAR(drawn.width / drawn.height, 1080.0f / 1920.0f, 1e-3f);
        EXPECT_GE(drawn.width, canvas.width - 0.01f);
        EXPECT_GE(drawn.height, canvas.height - 0.01f);
        EXPECT_TRUE(std::abs(drawn.width - canvas.width) < 0.01f ||
                    std::abs(drawn.height - canvas.height) < 0.01f);
        // Centred across, and standing on the bottom edge: the ground stays, the sky is cropped.
        const rt::Vector3 bottom = MainCanvas::GetTrans()->InverseTransformPoint(
            picture->TransformPoint({drawn.x + drawn.width / 2, drawn.y, 0}));
        EXPECT_NEAR(bottom.x, 0, 0.01f);
        EXPECT_NEAR(bottom.y, canvas.y, 0.01f);
    }
}

}  // namespace
