/*
 * Boots the start scene, puts an overlay on it and judges the result by the pixels of a saved
 * screenshot. Each test first checks that the boot worked, creates its overlay, steps the harness
 * until the overlay is in place and then calls Shoot. Besides the picture, the tests check the
 * overlay's parent layer and that nothing was logged as an error.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "game/flow/GameHandler.h"
#include "game/flow/HandlerRegistry.h"
#include "game/layout/BackgroundCanvas.h"
#include "game/layout/MainCanvas.h"
#include "game/ui/AlertPanel.h"
#include "game/ui/ColorTransition.h"
#include "game/ui/TextHUD.h"
#include "runtime/core/GameObject.h"
#include "runtime/testing/Harness.h"
#include "tests/runtime/render/ScreenshotImage.h"

namespace {

using Rgb = ScreenshotImage::Rgb;

// The overlays in the booted start scene, with no loading handler so the screen stays as the test makes it.
class StartSceneOverlaysTest : public ::testing::Test {
protected:
    // Setting the variable to any value, even an empty one, keeps the picture for inspection. A
    // test that ends before Shoot leaves the path empty, and remove then has nothing to delete.
    void TearDown() override {
        if (!std::getenv("SB_KEEP_SCREENSHOTS")) std::filesystem::remove(file);
    }
    std::unique_ptr<ScreenshotImage> Shoot(const std::string& label) {
        harness.Step(2);
        // The process id and label keep test processes that run side by side from writing to the
        // same file.
        file = std::filesystem::temp_directory_path() /
               ("sb-start-overlay-" + std::to_string(getpid()) + "-" + label + ".png");
        EXPECT_TRUE(harness.host().SaveScreenshot(file.string()));
        auto shot = std::make_unique<ScreenshotImage>(file);
        EXPECT_TRUE(shot->loaded());
        return shot;
    }

    // Members are built in the order of declaration, so this registration is in place before the
    // harness boots the scene. Moved below the harness, it would come too late.
    const HandlerRegistry<GameHandler>::Registration noLoading{"GameLoadingHandler", nullptr};
    rt::testing::Harness harness;
    std::filesystem::path file;
};

TEST_F(StartSceneOverlaysTest, AFloatingTextDrawsOverTheMainBackground) {
    ASSERT_TRUE(harness.booted());
    auto* star = rt::GameObject::Create("Star");
    TextHUD* text = TextHUD::Create();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->transform()->parent(), BackgroundCanvas::GetBottom());
    text->Init("Star+1", star->transform());
    harness.Step(20);
    const auto shot = Shoot("text");
    // The area holds 160 x 30 = 4800 pixels, of which the letters cover only a part, so a modest
    // number of pink ones is enough.
    int pink = 0;
    for (float y = 465; y < 495; ++y)
        for (float x = 190; x < 350; ++x) {
            const Rgb c = shot->At({x, y});
            pink += c.r > 200 && c.g < 150 && c.b > 90 ? 1 : 0;
        }
    EXPECT_GT(pink, 150);
    EXPECT_EQ(harness.log().Count(rt::LogLevel::Error), 0u);
}

TEST_F(StartSceneOverlaysTest, ACoveringTransitionHidesThePanelsAndTheBackground) {
    ASSERT_TRUE(harness.booted());
    AlertPanel* panel = AlertPanel::Create();
    ASSERT_NE(panel, nullptr);
    panel->Init();
    panel->Show("Title", "Content", AlertPanel::CONFIRM | AlertPanel::CANCEL, nullptr);
    ColorTransition* transition = ColorTransition::Create();
    ASSERT_NE(transition, nullptr);
    EXPECT_EQ(transition->transform()->parent(), MainCanvas::GetTop());
    transition->Init(0.5f, {1, 0.4f, 0.7f, 1});
    harness.Step(40);
    const auto shot = Shoot("covered");
    // Samples 9 x 16 = 144 points over the screen. The color {1, 0.4, 0.7} becomes 255, 102 and
    // about 178 in bytes, with a tolerance of 2 for rounding.
    for (float y = 2; y < 960; y += 60)
        for (float x = 2; x < 540; x += 60) {
            SCOPED_TRACE(std::to_string(x) + ", " + std::to_string(y));
            EXPECT_TRUE(Rgb::Near(shot->At({x, y}), {255, 102, 178}, 2));
        }
    EXPECT_EQ(harness.log().Count(rt::LogLevel::Error), 0u);
}

}  // namespace
