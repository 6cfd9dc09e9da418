#include <gtest/gtest.h>

#include "game/layout/ScreenAdapter.h"
#include "game/layout/ScreenUnit.h"
#include "runtime/render/CameraView.h"
#include "tests/game/layout/LayoutFixture.h"

namespace {

constexpr float kViewHeight = 2 * rt::kFieldHalfHeight;

class ScreenAdapterTest : public LayoutFixture {
protected:
    void SetUp() override {
        LayoutFixture::SetUp();
        // Owned by a scene object, so the listener goes with this test's scene.
        ScreenAdapter::onScreenChanged.AddListener(SimpleEvent::Listener(mainObject, [this] { ++raised; }));
    }
    // The screen unit too, which measures once when first used.
    void InitCanvases() {
        mainCanvas->Init();
        backgroundCanvas->Init();
        ScreenUnit::GetInstance();
        raised = 0;
    }
    static rt::Vector2 CanvasSize(const rt::GameObject* canvas) {
        return canvas->rectTransform()->rect().size();
    }

    int raised = 0;
};

TEST_F(ScreenAdapterTest, TheMainCanvasShowsTheWholeReferenceAndTheBackgroundCoversTheScreen) {
    struct Case {
        int width, height;
        bool wide;
        float mainMatch, backgroundMatch, unit;
    };
    const Case cases[] = {
        {1080, 2340, true, 0, 1, (1080.0f / 2340) / 0.5625f},  // narrower than 9:16: unit about 0.82
        {1536, 2048, false, 1, 0, 1},
        {1080, 1920, true, 0, 1, 1},  // equal ratios count as narrow
        {960, 540, false, 1, 0, 1},
    };
    InitCanvases();
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.width << " x " << c.height);
        rt::Screen::SetSize(c.width, c.height);
        ScreenAdapter::UpdateScreen();
        EXPECT_EQ(ScreenAdapter::screenWidth, c.width);
        EXPECT_EQ(ScreenAdapter::screenHeight, c.height);
        EXPECT_FLOAT_EQ(ScreenAdapter::currentRatio, static_cast<float>(c.width) / c.height);
        EXPECT_FLOAT_EQ(ScreenAdapter::referenceRatio, 0.5625f);
        EXPECT_EQ(ScreenAdapter::wide, c.wide);
        EXPECT_EQ(MainCanvas::GetCanvasScaler()->matchWidthOrHeight(), c.mainMatch);
        EXPECT_EQ(backgroundCanvas->canvasScaler->matchWidthOrHeight(), c.backgroundMatch);
        EXPECT_NEAR(ScreenUnit::unit(), c.unit, 1e-5f);

        // The main canvas holds the 1080 x 1920 area, touching it along one axis; the background's
        // canvas fits inside it, so a background of that size covers the screen.
        const rt::Vector2 main = CanvasSize(mainObject);
        EXPECT_GE(main.x, 1080 - 0.01f);
        EXPECT_GE(main.y, 1920 - 0.01f);
        EXPECT_NEAR(std::min(main.x - 1080, main.y - 1920), 0, 0.01f);
        const rt::Vector2 background = CanvasSize(backgroundObject);
        EXPECT_LE(background.x, 1080 + 0.01f);
        EXPECT_LE(background.y, 1920 + 0.01f);
        EXPECT_NEAR(std::max(background.x - 1080, background.y - 1920), 0, 0.01f);

        // The main canvas fills the camera's view; on narrow screens it shrinks in width by the unit.
        EXPECT_NEAR(MainCanvas::GetWorldHeight(), kViewHeight, 1e-3f);
        EXPECT_NEAR(MainCanvas::GetWorldWidth(), kViewHeight * c.width / c.height, 1e-3f);
        if (c.wide) {
            EXPECT_NEAR(MainCanvas::GetWorldWidth(), 10 * ScreenUnit::unit(), 1e-3f);
        }
        EXPECT_NEAR(MainCanvas::GetScreenWidth(), c.width, 0.01f);
        EXPECT_NEAR(MainCanvas::GetScreenHeight(), c.height, 0.01f);
    }
    EXPECT_EQ(raised, 4);  // once per measurement, not once per listener
}

TEST_F(ScreenAdapterTest, TheReferenceRatioIsTheMainCanvasScalers) {
    InitCanvases();
    MainCanvas::GetCanvasScaler()->setReferenceResolution({1080, 1440});
    rt::Screen::SetSize(1536, 2048);
    ScreenAdapter::UpdateScreen();
    EXPECT_FLOAT_EQ(ScreenAdapter::referenceRatio, 0.75f);
    EXPECT_TRUE(ScreenAdapter::wide);
    EXPECT_FLOAT_EQ(ScreenUnit::unit(), 1);
}

TEST_F(ScreenAdapterTest, TheFramePollAnnouncesAResizeOnceAndAnUnchangedScreenNever) {
    EXPECT_EQ(engine.FindRootObject("ScreenAdapter"), nullptr);
    ScreenAdapter* adapter = ScreenAdapter::GetInstance();
    ASSERT_NE(adapter, nullptr);
    EXPECT_EQ(adapter->gameObject(), engine.FindRootObject("ScreenAdapter"));
    EXPECT_EQ(ScreenAdapter::GetInstance(), adapter);
    InitCanvases();

    Frame();
    Frame();
    EXPECT_EQ(raised, 0);
    rt::Screen::SetSize(960, 540);
    Frame();
    EXPECT_EQ(raised, 1);
    EXPECT_FALSE(ScreenAdapter::wide);
    EXPECT_EQ(MainCanvas::GetCanvasScaler()->matchWidthOrHeight(), 1);
    Frame();
    EXPECT_EQ(raised, 1);

    rt::Destroy(adapter->gameObject());
    Frame();
    EXPECT_EQ(ScreenAdapter::instance.get(), nullptr);
    ASSERT_NE(ScreenAdapter::GetInstance(), nullptr);
    EXPECT_NE(engine.FindRootObject("ScreenAdapter"), nullptr);
}

TEST_F(ScreenAdapterTest, AScreenWithoutAreaIsNotMeasured) {
    ScreenAdapter::GetInstance();
    InitCanvases();
    const std::pair<int, int> empty[] = {{0, 960}, {540, 0}, {0, 0}};
    for (const auto& [width, height] : empty) {
        SCOPED_TRACE(::testing::Message() << width << " x " << height);
        rt::Screen::SetSize(width, height);
        ScreenAdapter::UpdateScreen();
        Frame();
        EXPECT_EQ(raised, 0);
        EXPECT_EQ(ScreenAdapter::screenWidth, 540);
        EXPECT_EQ(ScreenAdapter::screenHeight, 960);
        EXPECT_FLOAT_EQ(ScreenAdapter::currentRatio, 0.5625f);
        EXPECT_TRUE(ScreenAdapter::wide);
        EXPECT_EQ(MainCanvas::GetCanvasScaler()->matchWidthOrHeight(), 0);
    }
    rt::Screen::SetSize(960, 540);
    Frame();
    EXPECT_EQ(raised, 1);
    EXPECT_FALSE(ScreenAdapter::wide);
}

}  // namespace
