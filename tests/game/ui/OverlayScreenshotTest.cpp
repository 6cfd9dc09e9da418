#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "game/ui/AlertPanel.h"
#include "game/ui/LoadingPanel.h"
#include "game/ui/TextHUD.h"
#include "runtime/render/RenderServer.h"
#include "runtime/render/Sprite.h"
#include "runtime/resources/Resources.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/Text.h"
#include "tests/game/ui/OverlayFixture.h"
#include "tests/runtime/render/ScreenshotImage.h"

namespace {

using Rgb = ScreenshotImage::Rgb;

bool Pink(Rgb c) { return c.r > 200 && c.g < 150 && c.b > 90; }
bool White(Rgb c) { return c.r > 235 && c.g > 235 && c.b > 235; }
bool Blue(Rgb c) { return c.b > 130 && c.b > c.r + 60; }

// The overlays drawn over the game's sky, saved as PNG files (kept with SB_KEEP_SCREENSHOTS=1).
class OverlayScreenshotTest : public OverlayFixture {
protected:
    void SetUp() override {
        OverlayFixture::SetUp();
        auto* sky = rt::GameObject::Create("Sky", backgroundCanvas->transform(), true);
        sky->rectTransform()->setAnchorMin({0, 0});
        sky->rectTransform()->setAnchorMax({1, 1});
        sky->rectTransform()->setSizeDelta({0, 0});
        sky->AddComponent<rt::Image>()->sprite = rt::Resources::Load<rt::Sprite>("Sprite/MainBackground");
        // Floating texts draw over the background.
        backgroundCanvas->bottom->SetAsLastSibling();
    }
    void TearDown() override {
        if (!getenv("SB_KEEP_SCREENSHOTS")) std::filesystem::remove(file);
        OverlayFixture::TearDown();
    }

    std::unique_ptr<ScreenshotImage> Shoot() {
        Frame();
        file = std::filesystem::temp_directory_path() /
               ("sb-overlay-" + std::to_string(getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".png");
        EXPECT_TRUE(engine.GetSubsystem<rt::RenderServer>().SaveScreenshot(file.string()));
        auto shot = std::make_unique<ScreenshotImage>(file);
        EXPECT_TRUE(shot->loaded());
        return shot;
    }
    Rgb At(const ScreenshotImage& shot, rt::Vector2 canvasPoint) const {
        return shot.At(ScreenOf(canvasPoint));
    }
    // Pixels of a main-canvas rectangle that pass the test, one every 2 canvas units (a pixel).
    template <class Test>
    int Count(const ScreenshotImage& shot, rt::Vector2 min, rt::Vector2 max, Test test) const {
        int count = 0;
        for (float y = min.y; y < max.y; y += 2)
            for (float x = min.x; x < max.x; x += 2) count += test(At(shot, {x, y})) ? 1 : 0;
        return count;
    }

    std::filesystem::path file;
};

TEST_F(OverlayScreenshotTest, TheLoadingPanelShowsTheNameOnARibbonAndTheMessageInAPill) {
    LoadingPanel* panel = LoadingPanel::Create();
    ASSERT_NE(panel, nullptr);
    panel->Init();
    EXPECT_EQ(panel->txt->text, "Loading…");
    Frames(20);
    auto shot = Shoot();
    // The ribbon's pink band with the white name on it, 330 units below the top.
    EXPECT_TRUE(Pink(At(*shot, {-400, 630}))) << At(*shot, {-400, 630});
    EXPECT_GT(Count(*shot, {-300, 580}, {300, 680}, White), 300);
    // The pill near the bottom, the blue message in it.
    EXPECT_TRUE(White(At(*shot, {235, -630}))) << At(*shot, {235, -630});
    EXPECT_GT(Count(*shot, {-150, -670}, {250, -590}, Blue), 150);
}

TEST_F(OverlayScreenshotTest, TheAlertDimsTheScreenAndShowsItsTextsAndButtons) {
    const Rgb skyBefore = At(*Shoot(), {-480, 800});
    AlertPanel* panel = AlertPanel::Create();
    ASSERT_NE(panel, nullptr);
    panel->Init();
    panel->Show("Level 3", "Leave the level?\nYour score will be lost.",
                AlertPanel::CONFIRM | AlertPanel::CANCEL, nullptr);
    Frames(30);
    auto shot = Shoot();
    const Rgb skyAfter = At(*shot, {-480, 800});
    EXPECT_LT(skyAfter.r + skyAfter.g + skyAfter.b, (skyBefore.r + skyBefore.g + skyBefore.b) * 2 / 3);
    // The frame's cream inside around the message, the message's ink on it.
    const Rgb cream = At(*shot, {-380, 20});
    EXPECT_TRUE(cream.r > 230 && cream.g > 220 && cream.b > 220) << cream;
    EXPECT_GT(Count(*shot, {-380, -40}, {380, 140}, [](Rgb c) { return c.r < 180 && c.g < 130; }), 300);
    // The title on the ribbon, the green confirm button right, the white cancel pill left.
    EXPECT_GT(Count(*shot, {-200, 280}, {200, 360}, White), 150);
    const Rgb green = At(*shot, {280, -200});
    EXPECT_TRUE(green.g > 110 && green.g > green.r + 40) << green;
    EXPECT_TRUE(White(At(*shot, {-310, -180}))) << At(*shot, {-310, -180});
    EXPECT_GT(Count(*shot, {-330, -230}, {-80, -170}, Blue), 60);
}

TEST_F(OverlayScreenshotTest, InChineseTheAlertsTextsDrawInTheChineseFont) {
    rt::Application::SetLanguageOverride(rt::SystemLanguage::ChineseSimplified);
    AlertPanel* panel = AlertPanel::Create();
    ASSERT_NE(panel, nullptr);
    panel->Init();
    panel->Show("第 3 关", "要离开这一关吗？\n本关得分将不会保留。", AlertPanel::CONFIRM | AlertPanel::CANCEL,
                nullptr);
    EXPECT_EQ(panel->cancelTxt->text, "取消");
    Frames(30);
    auto shot = Shoot();
    EXPECT_GT(Count(*shot, {-200, 280}, {200, 360}, White), 150);
    EXPECT_GT(Count(*shot, {-380, -40}, {380, 140}, [](Rgb c) { return c.r < 180 && c.g < 130; }), 300);
    EXPECT_GT(Count(*shot, {-330, -230}, {-80, -130}, Blue), 60);
    EXPECT_GT(Count(*shot, {40, -230}, {330, -130}, White), 60);
}

TEST_F(OverlayScreenshotTest, AFloatingTextShowsOverTheBackground) {
    auto* star = rt::GameObject::Create("Star");
    TextHUD* score = TextHUD::Create();
    ASSERT_NE(score, nullptr);
    score->Init("Star+1", star->transform());
    star->transform()->setPosition({-2, 3, 0});
    TextHUD* energy = TextHUD::Create();
    energy->Init("Energy+50", star->transform());
    Frames(20);
    auto shot = Shoot();
    // The pink letters in the white pill at the middle of the screen.
    EXPECT_TRUE(White(At(*shot, {-170, 0}))) << At(*shot, {-170, 0});
    EXPECT_GT(Count(*shot, {-160, -30}, {160, 30}, Pink), 150);
    EXPECT_GT(Count(*shot, {-376, 294}, {-56, 354}, Pink), 150);
}

}  // namespace
