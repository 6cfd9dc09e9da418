#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "game/battle/Ice.h"
#include "game/battle/StarSpriteUtil.h"
#include "runtime/render/Camera.h"
#include "runtime/render/RenderServer.h"
#include "runtime/render/SpriteRenderer.h"
#include "tests/game/battle/FieldFixture.h"
#include "tests/runtime/render/ScreenshotImage.h"

namespace {

class FieldScreenshotTest : public FieldFixture {
protected:
    void TearDown() override {
        if (!getenv("SB_KEEP_SCREENSHOTS")) std::filesystem::remove(file);
        FieldFixture::TearDown();
    }
    rt::Vector2 ScreenOf(rt::Vector2 world) const {
        const rt::Vector3 point = rt::Camera::main()->WorldToScreenPoint({world.x, world.y, 0});
        return {point.x, point.y};
    }

    std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("sb-field-" + std::to_string(getpid()) + ".png");
};

// The ice is see-through, drawn over its item: a pink star shows through a blue block.
TEST_F(FieldScreenshotTest, AnEncasedItemShowsThroughItsBlock) {
    auto* ice = Place<Ice>(TargetType::Star, {0, 0}, true);
    ice->spriteRenderer->sprite = TargetUtil::GetSprite(TargetType::Ice, TargetColor::Blue);
    ice->item->spriteRenderer->sprite = StarSpriteUtil::GetSprite(TargetColor::Pink);
    Frames(3);
    ASSERT_TRUE(engine.GetSubsystem<rt::RenderServer>().SaveScreenshot(file.string()));
    ScreenshotImage shot(file);
    ASSERT_TRUE(shot.loaded());
    // The star's middle, and clear ice beside it.
    const ScreenshotImage::Rgb star = shot.At(ScreenOf({0, 0.1f}));
    const ScreenshotImage::Rgb clear = shot.At(ScreenOf({0.5f, 0.1f}));
    EXPECT_GT(star.r - clear.r, 40) << star << " vs " << clear;
    EXPECT_LT(star.g, clear.g) << star << " vs " << clear;
}

}  // namespace
