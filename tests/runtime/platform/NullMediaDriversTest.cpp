// The null image decoder and text raster: what a host that draws nothing gets, and a program before its
// host hands it any driver.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "runtime/core/Log.h"
#include "runtime/platform/FontLocator.h"
#include "runtime/platform/MediaDrivers.h"
#include "runtime/platform/text/null/NullTextRaster.h"
#include "runtime/platform/text/sdl/SdlTextRaster.h"
#include "runtime/render/Sprite.h"
#include "runtime/ui/Font.h"
#include "runtime/ui/TextLayout.h"

namespace {

const std::filesystem::path kSprites = SB_FIXTURES_DIR "/render/Sprite";

// The null drivers for the test's length, then the test program's own again.
struct NullDriversInUse {
    NullDriversInUse() { rt::MediaDrivers::Use(rt::MediaDrivers::Null()); }
    ~NullDriversInUse() { rt::MediaDrivers::Use(rt::MediaDrivers::Sdl()); }
};

TEST(NullMediaDriversTest, ABitmapIsRefusedWithTheReasonWhileAnSvgKeepsItsSize) {
    const auto real = rt::Sprite::LoadFile(kSprites / "Block.png", "Block");
    const auto svg = rt::Sprite::LoadFile(kSprites / "Bar.svg", "Bar");
    ASSERT_TRUE(real && svg);
    NullDriversInUse null;
    rt::Log::Capture log;
    EXPECT_EQ(rt::Sprite::LoadFile(kSprites / "Block.png", "Block"), nullptr);
    EXPECT_TRUE(log.Contains(rt::LogLevel::Error, "\"Block\""));
    EXPECT_TRUE(log.Contains(rt::LogLevel::Error, "the null image decoder"));
    const auto unchanged = rt::Sprite::LoadFile(kSprites / "Bar.svg", "Bar");
    ASSERT_TRUE(unchanged);
    EXPECT_EQ(unchanged->pixelSize(), svg->pixelSize());
}

TEST(NullMediaDriversTest, TextOnTheNullRasterMeasuresNothingAndIsNotWrapped) {
    const auto face = rt::FontLocator::ResolveFace("Noto Sans CJK SC");
    ASSERT_TRUE(face);
    rt::SdlTextRaster sdl;
    rt::NullTextRaster null;
    const rt::Font real("Real", "Noto Sans CJK SC", *face, &sdl);
    const rt::Font none("None", "Noto Sans CJK SC", *face, &null);
    const std::string text = "a line long enough to wrap\n甜蜜弹跳甜蜜弹跳";
    EXPECT_GT(rt::TextLayout::BreakLines(real, 24, text, 80).size(), 2u);
    const auto lines = rt::TextLayout::BreakLines(none, 24, text, 80);
    EXPECT_EQ(lines, (std::vector<std::string>{"a line long enough to wrap", "甜蜜弹跳甜蜜弹跳"}));
    EXPECT_EQ(rt::TextLayout::Width(none, 24, lines[0]), 0);
    EXPECT_EQ(rt::TextLayout::BlockHeight(none, 24, 2, 1), 0);
    EXPECT_EQ(rt::TextLayout::Render(none, 24, lines, {}), nullptr);
    EXPECT_NE(rt::TextLayout::Render(real, 24, lines, {}), nullptr);
}

}  // namespace
