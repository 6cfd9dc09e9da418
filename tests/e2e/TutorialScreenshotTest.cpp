#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "game/tutorial/TutorialHandler_BattleDemo.h"
#include "game/tutorial/TutorialHandler_ClickButton.h"
#include "game/ui/InfoPanel.h"
#include "runtime/render/RenderServer.h"
#include "runtime/ui/HoleOverlay.h"
#include "runtime/ui/Text.h"
#include "runtime/ui/Toggle.h"
#include "tests/e2e/ScreenshotFiles.h"
#include "tests/e2e/TextContrast.h"
#include "tests/e2e/TutorialFlowFixture.h"
#include "tests/runtime/render/ScreenshotImage.h"

namespace {

using Rgb = ScreenshotImage::Rgb;

// Every tutorial step at 9:16, 9:19.5 and 3:4, in English and Chinese: the soft hole lies over what the step
// points at, clear, while the screen around it is darkened, and the tip points at it without hiding it.
// SB_KEEP_SCREENSHOTS keeps the files.
struct Screen {
    int width, height;
    const char* aspect;
    rt::SystemLanguage language;
    const char* languageName;
};

void PrintTo(const Screen& screen, std::ostream* out) { *out << screen.aspect << " " << screen.languageName; }

class TutorialScreenshotTest : public TutorialFlowTest, public ::testing::WithParamInterface<Screen> {
protected:
    ScreenshotImage Shoot(const std::string& step) {
        harness->Step(2);
        const std::filesystem::path file =
            files.Add(std::string(GetParam().aspect) + "-" + GetParam().languageName + "-" + step);
        EXPECT_TRUE(harness->host().SaveScreenshot(file.string()));
        return ScreenshotImage(file);
    }

    static int Brightest(Rgb c) { return std::max({c.r, c.g, c.b}); }

    static rt::Rect Bounds(rt::Vector2 a, rt::Vector2 b) {
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
    }
    static float OverlapArea(const rt::Rect& a, const rt::Rect& b) {
        const float w = std::min(a.max().x, b.max().x) - std::max(a.x, b.x);
        const float h = std::min(a.max().y, b.max().y) - std::max(a.y, b.y);
        return w > 0 && h > 0 ? w * h : 0;
    }
    static bool Inside(const rt::Rect& inner, const rt::Rect& outer, float margin) {
        return inner.x >= outer.x + margin && inner.y >= outer.y + margin &&
               inner.max().x <= outer.max().x - margin && inner.max().y <= outer.max().y - margin;
    }
    static rt::Vector2 ScreenOf(rt::Vector3 world) {
        const rt::Vector3 at = MainCamera::GetCamera()->WorldToScreenPoint(world);
        return {at.x, at.y};
    }
    // Screen pixels per canvas unit of the main canvas.
    static float PixelsPerUnit() {
        const rt::RectTransform* canvas = MainCanvas::GetRectTrans();
        return std::abs(ScreenOf(canvas->TransformPoint({1, 0, 0})).x -
                        ScreenOf(canvas->TransformPoint({})).x);
    }

    // The clear part the overlay draws, on the screen.
    static rt::Rect DrawnHole(const StencilPanel* panel) {
        const auto* overlay = panel->blockBtn->GetComponent<rt::HoleOverlay>();
        const std::vector<rt::Rect> drawn = overlay->DrawnHoleRects();
        EXPECT_EQ(drawn.size(), 1u);
        if (drawn.empty()) return {};
        const rt::Transform* own = overlay->transform();
        return Bounds(ScreenOf(own->TransformPoint({drawn[0].x, drawn[0].y, 0})),
                      ScreenOf(own->TransformPoint({drawn[0].max().x, drawn[0].max().y, 0})));
    }

    // The drawn hole lies over `target`, clear, with the screen dark just beyond its soft rim; no other
    // button on the screen is cut by it; the click area is still the one the step sizes.
    void ExpectHoleOver(const ScreenshotImage& shot, const StencilPanel* panel, rt::Rect target,
                        rt::Vector2 clickSize) {
        ASSERT_TRUE(shot.loaded());
        ASSERT_EQ(panel->masks.size(), 1u);
        const rt::Rect hole = DrawnHole(panel);
        EXPECT_TRUE(hole.Contains(target.min()) && hole.Contains(target.max()))
            << "hole " << hole.x << "," << hole.y << " " << hole.width << "x" << hole.height;
        const float rim = 28 * PixelsPerUnit() + 3;
        const rt::Vector2 centre = target.center();
        int darkest = 255;
        for (rt::Vector2 beside :
             {rt::Vector2{hole.x - rim, centre.y}, rt::Vector2{hole.max().x + rim, centre.y},
              rt::Vector2{centre.x, hole.y - rim}})
            if (beside.x > 0 && beside.y > 0 && beside.x < rt::Screen::width())
                darkest = std::min(darkest, Brightest(shot.At(beside)));
        EXPECT_LT(darkest, 110) << "darkened outside the hole";
        EXPECT_GT(Brightest(shot.At(centre)), darkest + 40) << "clear inside";
        // A rounded corner: the hole's very corner is darker than the middle of its edge.
        const rt::Vector2 corner{hole.x + 2, hole.max().y - 2}, edge{hole.center().x, hole.max().y - 2};
        if (hole.x > 2 && hole.max().y < rt::Screen::height() - 2) {
            EXPECT_LT(Brightest(shot.At(corner)), Brightest(shot.At(edge))) << "rounded corners";
        }

        const rt::Rect click = ScreenRect(panel->masks.front().get());
        const float ppu = PixelsPerUnit();
        EXPECT_NEAR(click.width, clickSize.x * ppu, 1) << "the click area keeps its size";
        EXPECT_NEAR(click.height, clickSize.y * ppu, 1);
        // Where the rim darkens by a quarter: a soft fringe may touch a neighbour, a clear cut may not.
        const float half = 0.4f * 28 * PixelsPerUnit();
        const rt::Rect lit{hole.x - half, hole.y - half, hole.width + 2 * half, hole.height + 2 * half};
        for (const rt::Button* other :
             MainCanvas::GetTrans()->gameObject()->GetComponentsInChildren<rt::Button>()) {
            if (other->transform()->IsChildOf(panel->transform())) continue;
            const rt::Rect area = ScreenRect(other);
            const float shared = OverlapArea(area, lit);
            if (shared <= 0 || OverlapArea(area, target) > 0) continue;
            EXPECT_GT(shared, 0.95f * area.width * area.height)
                << "the hole cuts " << other->gameObject()->path() << " in part";
        }
    }

    // The tip: its text and next button inside the bubble with room to spare, its tail pointing into
    // `target` without reaching it, and nothing it explains (a check box, a number) under it.
    void ExpectTipPointsAt(TutorialTip* tip, rt::Rect target) {
        ASSERT_NE(tip, nullptr);
        const float ppu = PixelsPerUnit();
        const rt::Rect bubble = ScreenRect(tip);
        EXPECT_TRUE(Inside(
            bubble, {0, 0, static_cast<float>(rt::Screen::width()), static_cast<float>(rt::Screen::height())},
            0))
            << "on the screen";
        EXPECT_TRUE(Inside(ScreenRect(tip->contentTxt), bubble, 24 * ppu)) << "padding around the text";
        const rt::Vector2 drawn = tip->contentTxt->renderedSize();
        const rt::Rect textBox = ScreenRect(tip->contentTxt);
        EXPECT_LE(drawn.y * ppu, textBox.height + 1) << "the text fits its box";
        if (tip->nextBtn->gameObject()->activeInHierarchy()) {
            EXPECT_TRUE(Inside(ScreenRect(tip->nextBtn), bubble, 14 * ppu)) << "next inside the bubble";
        }

        // Its text and the next button's caption stand out from the bubble and the button.
        rt::RenderServer& render = harness->engine().GetSubsystem<rt::RenderServer>();
        render.setDrawing(false);
        const std::filesystem::path file = files.Add("tip-" + std::to_string(++tips));
        ASSERT_TRUE(harness->host().SaveScreenshot(file.string()));
        const ScreenshotImage shown(file);
        for (rt::Text* text : {tip->contentTxt, tip->nextTxt}) {
            if (!text->gameObject()->activeInHierarchy()) continue;
            const double contrast =
                TextContrast(*harness, files).Measured(shown, text, file.stem().string()).contrast;
            EXPECT_GE(contrast, TextContrast::Needed(text)) << text->text;
            lowestContrast = std::min(lowestContrast, contrast);
        }
        render.setDrawing(true);

        ASSERT_TRUE(tip->tail->gameObject()->activeInHierarchy());
        const rt::Vector2 base = ScreenOf(tip->tail->TransformPoint({0, 0, 0}));
        const rt::Vector2 point = ScreenOf(tip->tail->TransformPoint({0, -62, 0}));
        EXPECT_FALSE(target.Contains(point)) << "the tail stops short of what it points at";
        bool hits = false;
        for (float t = 1; t < 40 && !hits; t += 0.25f) hits = target.Contains(base + (point - base) * t);
        EXPECT_TRUE(hits) << "the tail points at " << target.x << "," << target.y << " " << target.width
                          << "x" << target.height;

        const rt::Rect tail = Bounds(base, point);
        for (const rt::Rect& covering : {bubble, tail}) {
            EXPECT_EQ(OverlapArea(covering, target), 0)
                << "the tip hides what it points at: " << covering.x << "," << covering.y << " "
                << covering.width << "x" << covering.height << " over " << target.x << "," << target.y << " "
                << target.width << "x" << target.height;
            for (const rt::Toggle* box :
                 MainCanvas::GetTrans()->gameObject()->GetComponentsInChildren<rt::Toggle>())
                EXPECT_EQ(OverlapArea(covering, ScreenRect(box)), 0) << box->gameObject()->path();
            for (const rt::Text* text :
                 MainCanvas::GetTrans()->gameObject()->GetComponentsInChildren<rt::Text>()) {
                if (text->transform()->IsChildOf(tip->transform()) ||
                    text->text.find_first_of("0123456789") == std::string::npos)
                    continue;
                EXPECT_EQ(OverlapArea(covering, ScreenRect(text)), 0) << "covers " << text->text;
            }
        }
    }

    ScreenshotFiles files{"sb-tutorial"};
    int tips = 0;
    double lowestContrast = 100;
};

TEST_P(TutorialScreenshotTest, EveryStepShowsItsHoleOverWhatItPointsAt) {
    rt::LaunchOptions options;
    options.width = GetParam().width;
    options.height = GetParam().height;
    options.language = GetParam().language;
    BootFirstRun(options);
    harness->StepSeconds(1.8);
    auto* click = dynamic_cast<TutorialHandler_ClickButton*>(current());
    ASSERT_NE(click, nullptr);
    ExpectHoleOver(Shoot("level"), click->stencilPanel.get(), ScreenRect(click->button.get()), {450, 450});
    ExpectTipPointsAt(click->tutorialTip.get(), ScreenRect(click->button.get()));
    ClickAt(ScreenRect(click->button.get()).center());

    harness->StepSeconds(1.8);
    click = dynamic_cast<TutorialHandler_ClickButton*>(current());
    ASSERT_NE(click, nullptr);
    ASSERT_EQ(click->button.get(), InfoPanel::GetInstance()->beginBtn);
    ExpectHoleOver(Shoot("begin"), click->stencilPanel.get(), ScreenRect(click->button.get()), {400, 200});
    ExpectTipPointsAt(click->tutorialTip.get(), ScreenRect(click->button.get()));
    ClickAt(ScreenRect(click->button.get()).center());
    StepUntilUncovered();

    auto* demo = dynamic_cast<TutorialHandler_BattleDemo*>(current());
    ASSERT_NE(demo, nullptr);
    harness->StepSeconds(2.3);
    // The lit area holds the held lollipop, the star and the whole swipe.
    std::vector<rt::Vector2> shown{ScreenOf(demo->demoStarPos), ScreenOf(demo->beginFingerPos),
                                   ScreenOf(demo->middleFingerPos), ScreenOf(demo->endFingerPos),
                                   ScreenOf(demo->lollipop->transform()->position())};
    rt::Rect swipe = Bounds(shown[0], shown[1]);
    for (const rt::Vector2 point : shown)
        swipe = Bounds({std::min(swipe.x, point.x), std::min(swipe.y, point.y)},
                       {std::max(swipe.max().x, point.x), std::max(swipe.max().y, point.y)});
    const ScreenshotImage slide = Shoot("slide");
    const rt::Vector2 spec = ScreenRect(demo->stencilPanel->masks.front().get()).size() / PixelsPerUnit();
    ExpectHoleOver(slide, demo->stencilPanel.get(), swipe, spec);
    const rt::Vector2 lollipop = ScreenOf(demo->lollipop->transform()->position());
    EXPECT_GT(Brightest(slide.At(lollipop + rt::Vector2{0, 40 * PixelsPerUnit()})), 150)
        << "the lollipop is lit";
    const rt::Rect path = Bounds(ScreenOf(demo->beginFingerPos), ScreenOf(demo->endFingerPos));
    ExpectTipPointsAt(demo->tutorialTip.get(), path);
    Click(demo->tutorialTip->nextBtn);
    for (int frame = 0; frame < 600 && !(demo->tutorialTip && demo->tutorialTip->nextBtn &&
                                         demo->updateAction == nullptr && current() == demo);
         ++frame)
        harness->Step();

    EXPECT_EQ(BattleSession::score(), 1) << "the released lollipop ate the star on this screen too";
    for (const HudStep& pointer : HudSteps()) {
        SCOPED_TRACE(pointer.id);
        ASSERT_EQ(current(), demo);
        ASSERT_NE(demo->tutorialTip, nullptr);
        ExpectHoleOver(Shoot(pointer.id), demo->stencilPanel.get(), ScreenRect(pointer.container),
                       {512, 275});
        ExpectTipPointsAt(demo->tutorialTip.get(), ScreenRect(pointer.container));
        Click(demo->tutorialTip->nextBtn);
    }
    EXPECT_EQ(current(), nullptr);
    EXPECT_EQ(harness->log().Count(rt::LogLevel::Error), 0u);
    // The figure, for the record: --gtest_output=xml keeps it.
    RecordProperty("lowest_tip_contrast", std::to_string(lowestContrast));
}

INSTANTIATE_TEST_SUITE_P(
    Aspects, TutorialScreenshotTest,
    ::testing::Values(Screen{540, 960, "9x16", rt::SystemLanguage::English, "en"},
                      Screen{540, 960, "9x16", rt::SystemLanguage::ChineseSimplified, "zh"},
                      Screen{540, 1170, "9x19_5", rt::SystemLanguage::English, "en"},
                      Screen{540, 1170, "9x19_5", rt::SystemLanguage::ChineseSimplified, "zh"},
                      Screen{720, 960, "3x4", rt::SystemLanguage::English, "en"},
                      Screen{720, 960, "3x4", rt::SystemLanguage::ChineseTraditional, "zh_Hant"}),
    [](const ::testing::TestParamInfo<Screen>& each) {
        return std::string(each.param.aspect) + "_" + each.param.languageName;
    });

}  // namespace
