#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "runtime/core/Log.h"
#include "runtime/render/DrawList.h"
#include "runtime/render/RenderServer.h"
#include "runtime/ui/Font.h"
#include "runtime/ui/Text.h"
#include "runtime/ui/TextLayout.h"
#include "tests/runtime/render/ScreenshotImage.h"
#include "tests/runtime/ui/UiFixture.h"

namespace {

constexpr const char* kChineseFont = "Font/NotoSansHans-Bold";
constexpr const char* kLatinFont = "LilitaOne-Regular";

class TextTest : public UiFixture {
protected:
    rt::Text* MakeText(const std::string& content, rt::Vector2 size, const char* fontPath = kLatinFont) {
        auto* text = Box("Text", canvasObject->transform(), {0, 0}, size)->AddComponent<rt::Text>();
        text->text = content;
        text->font = rt::Font::Load(fontPath);
        text->fontSize = 60;
        return text;
    }
    // The item the text drew last frame.
    const rt::DrawItem* DrawnItemOf(const rt::Text* text) {
        for (const rt::DrawItem& item : engine.GetSubsystem<rt::RenderServer>().lastFrame().items())
            if (item.sprite && item.sprite == text->renderedGlyphs()) return &item;
        return nullptr;
    }
};

TEST_F(TextTest, ChineseTextDrawsItsGlyphsEvenInALatinFont) {
    rt::Text* text = MakeText("甜蜜弹跳", {800, 300}, kChineseFont);
    text->fontSize = 150;
    text->alignment = rt::TextAnchor::MiddleCenter;
    text->setColor({1, 0, 0, 1});
    // Red pixels inside the box, and lit pixels outside it.
    const auto drawn = [&]() -> std::pair<int, int> {
        Frame();
        const auto file =
            std::filesystem::temp_directory_path() / ("sb-ui-text-" + std::to_string(getpid()) + ".png");
        EXPECT_TRUE(engine.GetSubsystem<rt::RenderServer>().SaveScreenshot(file.string()));
        ScreenshotImage shot(file);
        EXPECT_TRUE(shot.loaded());
        std::filesystem::remove(file);
        // The box spans canvas -400..400 by -150..150: screen x 70..470, y 405..555.
        int red = 0, outside = 0;
        for (int y = 380; y < 580; ++y) {
            for (int x = 40; x < 500; ++x) {
                const ScreenshotImage::Rgb pixel = shot.At({x + 0.5f, y + 0.5f});
                const bool isRed = pixel.r > 128 && pixel.g < 64 && pixel.b < 64;
                const bool inBox = x >= 70 && x < 470 && y >= 405 && y < 555;
                red += isRed && inBox;
                outside += pixel.r + pixel.g + pixel.b > 0 && !inBox;
            }
        }
        return {red, outside};
    };
    const auto [red, outside] = drawn();
    // Four bold glyphs of about 75 x 75 pixels each cover several thousand pixels.
    EXPECT_GT(red, 4000);
    EXPECT_EQ(outside, 0);

    // The Latin face has no Chinese glyphs: the same ones come from the Chinese face, not empty boxes.
    text->font = rt::Font::Load(kLatinFont);
    const auto [fallbackRed, fallbackOutside] = drawn();
    EXPECT_NEAR(fallbackRed, red, red / 10);
    EXPECT_EQ(fallbackOutside, 0);
}

TEST_F(TextTest, LinesBreakAtFeedsSpacesAndBetweenChineseCharacters) {
    const auto chinese = rt::Font::Load(kChineseFont);
    const auto latin = rt::Font::Load(kLatinFont);
    ASSERT_TRUE(chinese && latin);
    const auto width = [](const rt::Font& font, const char* text) {
        return static_cast<float>(rt::TextLayout::Width(font, 40, text)) + 1;
    };
    const auto breakLines = [](const rt::Font& font, const char* text, float wrapWidth) {
        return rt::TextLayout::BreakLines(font, 40, text, wrapWidth);
    };
    using Lines = std::vector<std::string>;
    EXPECT_EQ(breakLines(*chinese, "甜蜜弹跳甜蜜", width(*chinese, "甜蜜弹")), (Lines{"甜蜜弹", "跳甜蜜"}));
    // Closing punctuation never starts a line: it takes the character before it along.
    EXPECT_EQ(breakLines(*chinese, "甜蜜弹。跳", width(*chinese, "甜蜜弹")), (Lines{"甜蜜", "弹。跳"}));
    EXPECT_EQ(breakLines(*latin, "hello big world", width(*latin, "hello big")),
              (Lines{"hello big", "world"}));
    // A word longer than the line is cut where it must be.
    EXPECT_EQ(breakLines(*latin, "mmmmmmmmmm", width(*latin, "mmmmm")), (Lines{"mmmmm", "mmmmm"}));
    EXPECT_EQ(breakLines(*latin, "a\n\nb c", 0), (Lines{"a", "", "b c"}));
    // Chinese in the Latin face is measured in a face that has it, and wraps alike.
    EXPECT_EQ(width(*latin, "甜蜜弹"), width(*chinese, "甜蜜弹"));
    EXPECT_EQ(breakLines(*latin, "甜蜜弹跳甜蜜", width(*chinese, "甜蜜弹")), (Lines{"甜蜜弹", "跳甜蜜"}));
}

TEST_F(TextTest, GlyphsAreRenderedAgainOnlyWhenTheTextChanges) {
    rt::Text* text = MakeText("Score", {400, 100});
    Frame();
    Frame();
    EXPECT_EQ(text->renderCount(), 1);
    const auto glyphs = text->renderedGlyphs();
    ASSERT_TRUE(glyphs);
    text->setColor({0, 1, 0, 1});
    text->rectTransform()->setAnchoredPosition({100, 100});
    text->text = "Score";
    Frame();
    EXPECT_EQ(text->renderCount(), 1);
    EXPECT_EQ(text->renderedGlyphs(), glyphs);

    const struct {
        const char* what;
        std::function<void()> change;
    } changes[] = {
        {"string", [&] { text->text = "Score 10"; }},
        {"size", [&] { text->fontSize = 80; }},
        {"font", [&] { text->font = rt::Font::Load(kChineseFont); }},
        {"alignment", [&] { text->alignment = rt::TextAnchor::UpperRight; }},
        {"screen", [&] { rt::Screen::SetSize(1080, 1920); }},
    };
    int renders = 1;
    for (const auto& change : changes) {
        SCOPED_TRACE(change.what);
        change.change();
        Frame();
        EXPECT_EQ(text->renderCount(), ++renders);
        Frame();
        EXPECT_EQ(text->renderCount(), renders);
    }
}

TEST_F(TextTest, AlignmentPlacesTheLinesInTheRectangle) {
    rt::Text* text = MakeText("Hi", {600, 400});
    const rt::Rect area = text->rectTransform()->rect();
    for (rt::TextAnchor anchor :
         {rt::TextAnchor::UpperLeft, rt::TextAnchor::MiddleCenter, rt::TextAnchor::LowerRight}) {
        SCOPED_TRACE(static_cast<int>(anchor));
        text->alignment = anchor;
        Frame();
        const rt::DrawItem* item = DrawnItemOf(text);
        ASSERT_NE(item, nullptr);
        EXPECT_NEAR(item->rect.width, text->renderedSize().x, 1e-3f);
        const rt::Vector2 fractions = rt::TextAnchorFractions(anchor);
        const rt::Vector2 inside = area.min() + rt::Vector2::Scale(area.size(), fractions);
        const rt::Vector2 drawn = item->rect.min() + rt::Vector2::Scale(item->rect.size(), fractions);
        EXPECT_NEAR(drawn.x, inside.x, 1e-3f);
        EXPECT_NEAR(drawn.y, inside.y, 1e-3f);
    }
}

TEST_F(TextTest, WrappedLinesGrowDownwardsUnlessTruncated) {
    rt::Text* text = MakeText("one two three", {160, 90});
    text->fontSize = 40;
    Frame();
    const float wrapped = text->renderedSize().y;
    text->horizontalOverflow = rt::HorizontalWrapMode::Overflow;
    Frame();
    const float oneLine = text->renderedSize().y;
    EXPECT_GT(wrapped, 2.5f * oneLine);
    EXPECT_GT(text->renderedSize().x, 160);
    // Truncated, only the whole lines that fit the 90 units are drawn.
    text->horizontalOverflow = rt::HorizontalWrapMode::Wrap;
    text->verticalOverflow = rt::VerticalWrapMode::Truncate;
    Frame();
    EXPECT_NEAR(text->renderedSize().y, oneLine, 1);
    text->rectTransform()->setSizeDelta({160, 10});
    Frame();
    EXPECT_EQ(text->renderedGlyphs(), nullptr);
}

// A bubble sized from the measure must hold the text as drawn, at any screen's scale.
TEST_F(TextTest, ThePreferredSizeIsTheBlockTheTextDrawsAtThatWidth) {
    struct Case {
        const char* text;
        const char* font;
        float wrap;
    };
    for (const Case& each :
         {Case{"one two three four five", kLatinFont, 260}, Case{"one two three four five", kLatinFont, 0},
          Case{"滑动手指，在棒棒糖下面画一块板", kChineseFont, 240}}) {
        SCOPED_TRACE(each.text);
        rt::Text* text = MakeText(each.text, {1, 1}, each.font);
        text->fontSize = 34;
        const rt::Vector2 wanted = text->PreferredSize(each.wrap);
        text->horizontalOverflow =
            each.wrap > 0 ? rt::HorizontalWrapMode::Wrap : rt::HorizontalWrapMode::Overflow;
        text->rectTransform()->setSizeDelta({each.wrap > 0 ? each.wrap : 1000, 400});
        Frame();
        EXPECT_NEAR(wanted.x, text->renderedSize().x, 0.05f * wanted.x);
        EXPECT_NEAR(wanted.y, text->renderedSize().y, 0.05f * wanted.y);
        if (each.wrap > 0) {
            EXPECT_LE(wanted.x, each.wrap);
        }
        EXPECT_GT(wanted.y, each.wrap > 0 ? 2 * 34 : 0.9f * 34) << "wrapped into lines";
        text->gameObject()->SetActive(false);
    }
    rt::Text* empty = MakeText("", {100, 100});
    EXPECT_EQ(empty->PreferredSize(100), rt::Vector2::zero());
}

TEST_F(TextTest, ATextWithoutAFontIsLoggedOnceAndDrawsNothing) {
    rt::Log::Capture log;
    rt::Text* text = MakeText("Lost", {200, 100});
    text->font = nullptr;
    Frame();
    Frame();
    EXPECT_EQ(log.Count(rt::LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains(rt::LogLevel::Error, "has no font"));
    EXPECT_EQ(text->renderedGlyphs(), nullptr);
}

TEST_F(TextTest, DamagedFontResourcesAreReportedByName) {
    rt::Log::Capture log;
    EXPECT_EQ(rt::Font::Load("Font/NotJson"), nullptr);
    EXPECT_TRUE(log.Contains(rt::LogLevel::Error, "Font \"Font/NotJson\""));
    EXPECT_EQ(rt::Font::Load("Font/NoPattern"), nullptr);
    EXPECT_TRUE(log.Contains(rt::LogLevel::Error, "\"pattern\" must be a fontconfig pattern"));
    EXPECT_EQ(rt::Font::Load("Font/Missing"), nullptr);
    EXPECT_TRUE(log.Contains(rt::LogLevel::Error, "Missing font \"Font/Missing\""));
    const auto font = rt::Font::Load(kChineseFont);
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->pattern(), "Noto Sans CJK SC:style=Bold");
    EXPECT_GT(rt::TextLayout::Width(*font, 30, "甜"), 0) << "the face opens";
}

}  // namespace
