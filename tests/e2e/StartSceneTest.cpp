#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "game/battle/GameConfig.h"
#include "game/flow/GameController.h"
#include "game/flow/GameHandler.h"
#include "game/flow/HandlerRegistry.h"
#include "game/layout/BackgroundCanvas.h"
#include "game/layout/MainCamera.h"
#include "game/layout/MainCanvas.h"
#include "game/layout/ScreenAdapter.h"
#include "game/ui/MainBackground.h"
#include "runtime/core/Screen.h"
#include "runtime/render/Camera.h"
#include "runtime/render/Sprite.h"
#include "runtime/testing/Harness.h"
#include "runtime/ui/CanvasScaler.h"
#include "runtime/ui/Image.h"
#include "tests/e2e/ScreenshotFiles.h"
#include "tests/runtime/render/ScreenshotImage.h"

namespace {

using Registry = HandlerRegistry<GameHandler>;

// Stands in for the loading handler, the first code that reads the canvases' layers.
class ProbeLoadingHandler : public GameHandler {
public:
    static inline int begins = 0;
    static inline bool layersReady = false;
    void Begin() override {
        ++begins;
        layersReady = MainCanvas::GetMiddle() && MainCanvas::GetTop() && MainCanvas::GetEventSystem() &&
                      BackgroundCanvas::GetBottom() && BackgroundCanvas::GetPrewarm() &&
                      MainBackground::GetInstance();
    }
};

float MainMatch() { return MainCanvas::GetCanvasScaler()->matchWidthOrHeight(); }
float BackgroundMatch() { return BackgroundCanvas::GetInstance()->canvasScaler->matchWidthOrHeight(); }

TEST(StartSceneTest, BothCanvasesAreInitialisedBeforeTheControllerEntersLoading) {
    ProbeLoadingHandler::begins = 0;
    ProbeLoadingHandler::layersReady = false;
    const Registry::Registrar<ProbeLoadingHandler> probe("GameLoadingHandler");
    rt::testing::Harness harness;
    ASSERT_TRUE(harness.booted());

    // Woken with the scene, before its first frame: the configuration has fitted both canvases.
    EXPECT_NE(GameConfig::GetInstance(), nullptr);
    ASSERT_NE(MainCanvas::GetInstance(), nullptr);
    ASSERT_NE(BackgroundCanvas::GetInstance(), nullptr);
    EXPECT_EQ(MainMatch(), 0);
    EXPECT_EQ(BackgroundMatch(), 1);
    EXPECT_EQ(GameController::GetInstance(), nullptr);
    EXPECT_EQ(ProbeLoadingHandler::begins, 0);

    harness.Step();
    EXPECT_EQ(ProbeLoadingHandler::begins, 1);
    EXPECT_TRUE(ProbeLoadingHandler::layersReady);
    GameController* controller = GameController::GetInstance();
    ASSERT_NE(controller, nullptr);
    ASSERT_EQ(controller->handlerDict.count(GameState::Loading), 1u);
    EXPECT_EQ(controller->currentHandler, controller->handlerDict.at(GameState::Loading).get());
    EXPECT_EQ(harness.log().Count(rt::LogLevel::Error), 0u);
}

TEST(StartSceneTest, WithNoLoadingHandlerTheControllerEntersLoadingAndNothingRuns) {
    const Registry::Registration none("GameLoadingHandler", nullptr);
    rt::testing::Harness harness;
    ASSERT_TRUE(harness.booted());
    harness.Step(30);
    GameController* controller = GameController::GetInstance();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->currentHandler, nullptr);
    EXPECT_TRUE(controller->handlerDict.empty());
    EXPECT_EQ(harness.log().Count(rt::LogLevel::Error), 0u);
}

// Screenshots of the booted scene with a camera color the background never has, so any pixel of it
// is a hole in the background. The loading panel, which covers it at start-up, stays away.
class StartSceneScreenshotTest : public ::testing::Test {
protected:
    const Registry::Registration noLoading{"GameLoadingHandler", nullptr};

    static void ShowHoles() { MainCamera::GetCamera()->backgroundColor = {1, 0, 1, 1}; }

    std::filesystem::path Shoot(rt::testing::Harness& harness, const std::string& label) {
        harness.Step(2);
        const std::filesystem::path file = files.Add(label);
        EXPECT_TRUE(harness.host().SaveScreenshot(file.string()));
        return file;
    }

    static void ExpectCovered(const std::filesystem::path& file, int width, int height) {
        const ScreenshotImage shot(file);
        ASSERT_TRUE(shot.loaded());
        ASSERT_EQ(shot.width(), width);
        ASSERT_EQ(shot.height(), height);
        int holes = 0;
        for (int y = 0; y < height; y += 8)
            for (int x = 0; x < width; x += 8) {
                const float px = static_cast<float>(std::min(x, width - 1));
                const float py = static_cast<float>(std::min(y, height - 1));
                const ScreenshotImage::Rgb c = shot.At({px, py});
                if (c.r > 200 && c.g < 60 && c.b > 200) ++holes;
            }
        for (const rt::Vector2 corner : {rt::Vector2(0, 0), rt::Vector2(width - 1.0f, height - 1.0f),
                                         rt::Vector2(0, height - 1.0f), rt::Vector2(width - 1.0f, 0)}) {
            const ScreenshotImage::Rgb c = shot.At(corner);
            if (c.r > 200 && c.g < 60 && c.b > 200) ++holes;
        }
        EXPECT_EQ(holes, 0) << file;
        // The sky at the top centre.
        const ScreenshotImage::Rgb sky = shot.At({width / 2.0f, height - 4.0f});
        EXPECT_TRUE(sky.b > 220 && sky.b > sky.r + 40) << sky;
    }

    ScreenshotFiles files{"sb-start"};
};

TEST_F(StartSceneScreenshotTest, TheMainBackgroundFillsAPortraitAndAWideScreen) {
    struct Case {
        int width, height;
        float mainMatch, backgroundMatch;
    };
    for (const Case& c : {Case{540, 960, 0, 1}, Case{960, 540, 1, 0}}) {
        SCOPED_TRACE(::testing::Message() << c.width << " x " << c.height);
        rt::LaunchOptions options;
        options.width = c.width;
        options.height = c.height;
        rt::testing::Harness harness(options);
        ASSERT_TRUE(harness.booted());
        ASSERT_NE(MainBackground::GetInstance(), nullptr);
        EXPECT_NE(MainBackground::GetInstance()->GetComponent<rt::Image>()->sprite, nullptr);
        ShowHoles();
        const auto file = Shoot(harness, std::to_string(c.width) + "x" + std::to_string(c.height));
        EXPECT_EQ(MainMatch(), c.mainMatch);
        EXPECT_EQ(BackgroundMatch(), c.backgroundMatch);
        ExpectCovered(file, c.width, c.height);
        EXPECT_EQ(harness.log().Count(rt::LogLevel::Error), 0u);
    }
}

TEST_F(StartSceneScreenshotTest, AResizeRefitsBothCanvasesInTheSameFrame) {
    rt::testing::Harness harness;
    ASSERT_TRUE(harness.booted());
    ShowHoles();
    harness.Step();
    rt::Screen::SetSize(960, 540);
    harness.Step();
    EXPECT_EQ(ScreenAdapter::screenWidth, 960);
    EXPECT_FALSE(ScreenAdapter::wide);
    EXPECT_EQ(MainMatch(), 1);
    EXPECT_EQ(BackgroundMatch(), 0);
    // The main canvas shows the whole 1920-unit reference height on the short side.
    EXPECT_NEAR(MainCanvas::GetRectTrans()->rect().height, 1920, 0.01f);
    ExpectCovered(Shoot(harness, "resized"), 960, 540);
}

}  // namespace
