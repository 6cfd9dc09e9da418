#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "runtime/core/Log.h"
#include "runtime/render/RenderServer.h"
#include "runtime/render/Sprite.h"
#include "runtime/resources/Template.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/CanvasGroup.h"
#include "runtime/ui/HoleOverlay.h"
#include "runtime/ui/Material.h"
#include "runtime/ui/OverlayHole.h"
#include "runtime/ui/Toggle.h"
#include "tests/runtime/render/ScreenshotImage.h"
#include "tests/runtime/ui/UiFixture.h"

namespace {

using Rgb = ScreenshotImage::Rgb;

// A small panel from a template: a sliced frame, a Chinese title, a toggle, two swatches of one color
// (the right one with the highlight material) and a button with a caption.
class PanelScreenshotTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        rt::Log::Capture log;
        panel = rt::Instantiate("UI/TestPanel", canvasObject->transform());
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(log.Count(rt::LogLevel::Error), 0u);
        file = std::filesystem::temp_directory_path() /
               ("sb-ui-panel-" + std::to_string(getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".png");
    }
    void TearDown() override {
        if (!getenv("SB_KEEP_SCREENSHOTS")) std::filesystem::remove(file);
        UiFixture::TearDown();
    }

    std::unique_ptr<ScreenshotImage> Shoot() {
        Frame();
        EXPECT_TRUE(engine.GetSubsystem<rt::RenderServer>().SaveScreenshot(file.string()));
        auto shot = std::make_unique<ScreenshotImage>(file);
        EXPECT_TRUE(shot->loaded());
        return shot;
    }
    // The pixel under a canvas point (canvas units are half pixels around the screen centre).
    static Rgb At(const ScreenshotImage& shot, rt::Vector2 canvasPoint) {
        return shot.At({270 + canvasPoint.x / 2 + 0.25f, 480 + canvasPoint.y / 2 + 0.25f});
    }
    // Pixels in a canvas rectangle that pass the test.
    template <class Test>
    static int Count(const ScreenshotImage& shot, rt::Vector2 min, rt::Vector2 max, Test test) {
        int count = 0;
        for (float y = min.y; y < max.y; y += 2)
            for (float x = min.x; x < max.x; x += 2) count += test(At(shot, {x, y})) ? 1 : 0;
        return count;
    }

    rt::GameObject* panel = nullptr;
    std::filesystem::path file;
};

TEST_F(PanelScreenshotTest, DrawsFrameTitleSwatchesAndButton) {
    auto shot = Shoot();
    // Around the panel: the camera's black.
    EXPECT_TRUE(Rgb::Near(At(*shot, {0, 600}), {0, 0, 0}));
    EXPECT_TRUE(Rgb::Near(At(*shot, {-450, 0}), {0, 0, 0}));
    // The frame's cream inside, stretched; its pink rim kept at its own width on the left edge.
    const Rgb inside = At(*shot, {-300, -80});
    EXPECT_TRUE(inside.r > 240 && inside.g > 225 && inside.b > 230) << inside;
    const Rgb rim = At(*shot, {-386, 0});
    EXPECT_TRUE(rim.r > 230 && rim.g < 200 && rim.b > 140) << rim;
    // The plain swatch in its color, the highlighted one 35% of the way to white.
    EXPECT_TRUE(Rgb::Near(At(*shot, {-220, 40}), {51, 179, 77}));
    EXPECT_TRUE(Rgb::Near(At(*shot, {220, 40}), {122, 206, 139}));
    // The button's blue with its white caption on it; the title's glyphs in their pink.
    EXPECT_TRUE(Rgb::Near(At(*shot, {-150, -200}), {51, 153, 255}));
    const int caption =
        Count(*shot, {-180, -265}, {180, -135}, [](Rgb c) { return c.r > 230 && c.g > 230 && c.b > 230; });
    EXPECT_GT(caption, 200);
    const int title = Count(*shot, {-340, 180}, {340, 310}, [](Rgb c) {
        return Rgb::Near(c, {212, 77, 138}, 12);
    });
    EXPECT_GT(title, 400);
    // The toggle's check mark shows while it is on.
    const auto mark = [](Rgb c) { return c.g > c.r + 60 && c.g > c.b + 40; };
    const int marked = Count(*shot, {-50, -10}, {50, 90}, mark);
    EXPECT_GT(marked, 20);
    panel->transform()->Find("Check")->GetComponent<rt::Toggle>()->setIsOn(false);
    shot = Shoot();
    EXPECT_LT(Count(*shot, {-50, -10}, {50, 90}, mark), marked / 4);
}

TEST_F(PanelScreenshotTest, APressedButtonDrawsTintedAndItsClickArrives) {
    auto* button = panel->transform()->Find("Button")->GetComponent<rt::Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    input().PressMouse({195, 380});
    auto shot = Shoot();
    EXPECT_TRUE(Rgb::Near(At(*shot, {-150, -200}), {40, 120, 200}));
    input().ReleaseMouse({195, 380});
    shot = Shoot();
    EXPECT_TRUE(Rgb::Near(At(*shot, {-150, -200}), {51, 153, 255}));
    EXPECT_EQ(clicks, 1);
}

TEST_F(PanelScreenshotTest, AGroupsAlphaFadesTheWholePanel) {
    panel->GetComponent<rt::CanvasGroup>()->setAlpha(0.5f);
    auto shot = Shoot();
    // Half of the swatch over half of the frame's cream, over black.
    const Rgb swatch = At(*shot, {-220, 40});
    EXPECT_NEAR(swatch.g, 179 / 2 + 253 / 4, 8) << swatch;
    EXPECT_TRUE(Rgb::Near(At(*shot, {0, 600}), {0, 0, 0}));
}

TEST_F(PanelScreenshotTest, TheHighlightMaterialBrightensSlicedSprites) {
    panel->SetActive(false);
    rt::Image* plain = Panel("Plain", canvasObject->transform(), {-250, 0}, {400, 200});
    rt::Image* lit = Panel("Lit", canvasObject->transform(), {250, 0}, {400, 200});
    for (rt::Image* image : {plain, lit}) {
        image->sprite = rt::Resources::Load<rt::Sprite>("Sprite/ButtonPlain");
        image->type = rt::Image::Type::Sliced;
    }
    lit->material = rt::Material::Load("UI/Highlight/Highlight");
    auto shot = Shoot();
    // The same points of both buttons: the bright top, the green middle, the dark rim at the bottom.
    for (rt::Vector2 offset : {rt::Vector2{0, 60}, rt::Vector2{-100, 0}, rt::Vector2{0, -90}}) {
        SCOPED_TRACE(std::to_string(offset.x) + ", " + std::to_string(offset.y));
        const Rgb before = At(*shot, rt::Vector2{-250, 0} + offset);
        const Rgb after = At(*shot, rt::Vector2{250, 0} + offset);
        EXPECT_GT(before.g, 60) << before;
        EXPECT_GE(after.r, before.r);
        EXPECT_GE(after.g, before.g);
        EXPECT_GE(after.b, before.b);
        EXPECT_GT(after.r + after.g + after.b, before.r + before.g + before.b + 60) << before << " " << after;
    }
}

// The tutorial's screen: everything darkened but a hole over the button, which alone takes clicks.
TEST_F(PanelScreenshotTest, AnOverlayDarkensAllButItsHoleAndOnlyTheHoleIsClickable) {
    auto* overlayObject = Box("Overlay", canvasObject->transform(), {0, 0}, {1080, 1920});
    auto* overlay = overlayObject->AddComponent<rt::HoleOverlay>();
    overlay->setColor({0, 0, 0, 0.6f});
    Box("Hole", overlayObject->transform(), {0, -200}, {400, 170})->AddComponent<rt::OverlayHole>();
    auto* button = panel->transform()->Find("Button")->GetComponent<rt::Button>();
    auto* toggle = panel->transform()->Find("Check")->GetComponent<rt::Toggle>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });

    auto shot = Shoot();
    EXPECT_TRUE(Rgb::Near(At(*shot, {-150, -200}), {51, 153, 255}));
    EXPECT_TRUE(Rgb::Near(At(*shot, {-220, 40}), {20, 72, 31}));
    const Rgb rim = At(*shot, {-386, 0});
    EXPECT_LT(rim.r, 110);

    Click({195, 380});
    EXPECT_EQ(clicks, 1);
    Click({270, 500});
    EXPECT_TRUE(toggle->isOn());
}

}  // namespace
