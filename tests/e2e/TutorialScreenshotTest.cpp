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
#include "tests/e2e/ScreenshotFiles.h"
#include "tests/e2e/TutorialFlowFixture.h"
#include "tests/runtime/render/ScreenshotImage.h"

namespace {

using Rgb = ScreenshotImage::Rgb;

// Every tutorial step at 9:16 and at 9:19.5 (and there in Chinese): the hole lies over what the step points
// at, clear, while the screen around it is darkened. SB_KEEP_SCREENSHOTS keeps the files.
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

    // The hole covers `target` and is clear there, and the screen just beside the hole is dark.
    void ExpectHoleOver(const ScreenshotImage& shot, const StencilPanel* panel, rt::Rect target) {
        ASSERT_TRUE(shot.loaded());
        ASSERT_EQ(panel->masks.size(), 1u);
        const rt::Rect hole = ScreenRect(panel->masks.front().get());
        EXPECT_TRUE(hole.Contains(target.min()) && hole.Contains(target.max()))
            << "hole " << hole.x << "," << hole.y << " " << hole.width << "x" << hole.height;
        // Beside the hole on each side that is on the screen; a tip may cover one of them.
        const rt::Vector2 centre = target.center();
        int darkest = 255;
        for (rt::Vector2 beside : {rt::Vector2{hole.x - 4, centre.y}, rt::Vector2{hole.max().x + 4, centre.y},
                                   rt::Vector2{centre.x, hole.y - 4}})
            if (beside.x > 0 && beside.y > 0 && beside.x < rt::Screen::width())
                darkest = std::min(darkest, Brightest(shot.At(beside)));
        EXPECT_LT(darkest, 110) << "darkened outside the hole";
        EXPECT_GT(Brightest(shot.At(centre)), darkest + 40) << "clear inside";
    }

    ScreenshotFiles files{"sb-tutorial"};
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
    ExpectHoleOver(Shoot("level"), click->stencilPanel.get(), ScreenRect(click->button.get()));
    ClickAt(ScreenRect(click->button.get()).center());

    harness->StepSeconds(1.8);
    click = dynamic_cast<TutorialHandler_ClickButton*>(current());
    ASSERT_NE(click, nullptr);
    ASSERT_EQ(click->button.get(), InfoPanel::GetInstance()->beginBtn);
    ExpectHoleOver(Shoot("begin"), click->stencilPanel.get(), ScreenRect(click->button.get()));
    ClickAt(ScreenRect(click->button.get()).center());
    StepUntilUncovered();

    auto* demo = dynamic_cast<TutorialHandler_BattleDemo*>(current());
    ASSERT_NE(demo, nullptr);
    harness->StepSeconds(2.3);
    const rt::Vector3 finger = MainCamera::GetCamera()->WorldToScreenPoint(demo->curFingerPos);
    const rt::Vector3 star = MainCamera::GetCamera()->WorldToScreenPoint(demo->demoStarPos);
    const rt::Rect swipe{std::min(finger.x, star.x), std::min(finger.y, star.y), std::abs(star.x - finger.x),
                         std::abs(star.y - finger.y)};
    const ScreenshotImage slide = Shoot("slide");
    ExpectHoleOver(slide, demo->stencilPanel.get(), swipe);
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
        const rt::Vector2 at = ScreenRect(pointer.container).center();
        ExpectHoleOver(Shoot(pointer.id), demo->stencilPanel.get(), {at.x, at.y, 0, 0});
        Click(demo->tutorialTip->nextBtn);
    }
    EXPECT_EQ(current(), nullptr);
    EXPECT_EQ(harness->log().Count(rt::LogLevel::Error), 0u);
}

INSTANTIATE_TEST_SUITE_P(Aspects, TutorialScreenshotTest,
                         ::testing::Values(Screen{540, 960, "9x16", rt::SystemLanguage::English, "en"},
                                           Screen{540, 1170, "9x19_5", rt::SystemLanguage::English, "en"},
                                           Screen{540, 1170, "9x19_5", rt::SystemLanguage::ChineseSimplified,
                                                  "zh"}),
                         [](const ::testing::TestParamInfo<Screen>& each) {
                             return std::string(each.param.aspect) + "_" + each.param.languageName;
                         });

}  // namespace
