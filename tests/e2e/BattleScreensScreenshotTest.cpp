#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "game/flow/GameWinHandler.h"
#include "game/ui/PausePanel.h"
#include "game/ui/WinPanel.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/Text.h"
#include "tests/e2e/BattleFlowFixture.h"
#include "tests/runtime/render/ScreenshotImage.h"

namespace {

using Rgb = ScreenshotImage::Rgb;

// The heads-up display, the pause panel, the win screen with three stars and the lose screen, on a
// 9:16, a 9:19.5 and a 3:4 screen, in English and in Chinese. SB_KEEP_SCREENSHOTS keeps the files.
struct Screen {
    int width, height;
    const char* aspect;
    rt::SystemLanguage language;
    const char* languageName;
};

void PrintTo(const Screen& screen, std::ostream* out) { *out << screen.aspect << " " << screen.languageName; }

class BattleScreensScreenshotTest : public BattleFlowTest, public ::testing::WithParamInterface<Screen> {
protected:
    void SetUp() override {}
    void TearDown() override {
        if (!std::getenv("SB_KEEP_SCREENSHOTS"))
            for (const auto& file : files) std::filesystem::remove(file);
        BattleFlowTest::TearDown();
    }

    std::filesystem::path Shoot(const std::string& label) {
        harness->Step(2);
        auto file = std::filesystem::temp_directory_path() /
                    ("sb-screens-" + std::to_string(getpid()) + "-" + label + ".png");
        files.push_back(file);
        EXPECT_TRUE(harness->host().SaveScreenshot(file.string()));
        return file;
    }
    static bool IsYellow(Rgb c) { return c.r > 200 && c.g > 150 && c.b < 120; }
    static int Brightness(Rgb c) { return c.r + c.g + c.b; }

    std::vector<std::filesystem::path> files;
};

TEST_P(BattleScreensScreenshotTest, HudPauseWinAndLose) {
    const Screen& screen = GetParam();
    const std::string label = std::string(screen.aspect) + "-" + screen.languageName;
    rt::LaunchOptions options;
    options.width = screen.width;
    options.height = screen.height;
    options.language = screen.language;
    Boot(options);
    const rt::Vector2 centre(screen.width / 2.0f, screen.height / 2.0f);

    Enter(1);
    // Time shown as seconds, as in most of a real battle.
    BattleSession::setTimer(42);
    BattleSession::setScore(3);
    BattlePanel* hud = battle()->battlePanel.get();
    const ScreenshotImage battleShot(Shoot("hud-" + label));
    ASSERT_TRUE(battleShot.loaded());
    EXPECT_TRUE(IsYellow(battleShot.At(ScreenOf(hud->leftRateImg))));
    EXPECT_FALSE(IsYellow(battleShot.At(ScreenOf(hud->rightRateImg))));
    const rt::Vector2 pauseAt = ScreenOf(hud->pauseBtn);
    EXPECT_GT(pauseAt.y, screen.height * 0.85f);
    const Rgb skyBehind = battleShot.At(centre);

    Click(hud->pauseBtn);
    ASSERT_NE(PausePanel::GetInstance(), nullptr);
    harness->StepSeconds(0.5);
    const ScreenshotImage pauseShot(Shoot("pause-" + label));
    // Dimmed around the window; the window is drawn.
    EXPECT_LT(Brightness(pauseShot.At({4, 4})), Brightness(battleShot.At({4, 4})) / 3);
    EXPECT_GT(Brightness(pauseShot.At(ScreenOf(PausePanel::GetInstance()->returnBtn))), 300);
    EXPECT_NE(Brightness(pauseShot.At(centre)), Brightness(skyBehind));
    const rt::Text* caption = PausePanel::GetInstance()->returnTxt;
    EXPECT_EQ(caption->font, screen.language == rt::SystemLanguage::English ? Vantora::Language::GetEnFont()
                                                                            : Vantora::Language::GetCnFont());
    Click(PausePanel::GetInstance()->returnBtn);

    BattleSession::setTimer(0.5f);
    BattleSession::setScore(6);
    harness->StepSeconds(BattleSession::timer() + 0.05);
    StepUntilUncovered();
    ASSERT_TRUE(InState(GameState::Win));
    const WinPanel* win = dynamic_cast<GameWinHandler*>(controller().currentHandler)->winPanel.get();
    EXPECT_EQ(win->titleTxt->text, Vantora::Language::GetStr("Public", "level") + "1");
    harness->StepSeconds(0.5);
    const ScreenshotImage winShot(Shoot("win-" + label));
    for (const rt::Image* star : {win->leftRateImg, win->middleRateImg, win->rightRateImg})
        EXPECT_TRUE(IsYellow(winShot.At(ScreenOf(star))));
    // The night-blue decorations cover the corners.
    const Rgb corner = winShot.At({2, 2});
    EXPECT_TRUE(corner.b > corner.r && Brightness(corner) < 300) << corner;

    Click(win->replayBtn);
    StepUntilUncovered();
    BattleSession::setScore(0);
    harness->StepSeconds(BattleSession::timer() + 0.05);
    StepUntilUncovered();
    ASSERT_TRUE(InState(GameState::Lose));
    harness->StepSeconds(0.5);
    const ScreenshotImage loseShot(Shoot("lose-" + label));
    const Rgb loseCorner = loseShot.At({2, 2});
    EXPECT_TRUE(Brightness(loseCorner) < 330 && loseCorner.b >= loseCorner.g) << loseCorner;
    EXPECT_EQ(harness->log().Count(rt::LogLevel::Error), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    AspectsAndLanguages, BattleScreensScreenshotTest,
    ::testing::Values(Screen{540, 960, "9x16", rt::SystemLanguage::English, "en"},
                      Screen{540, 960, "9x16", rt::SystemLanguage::ChineseSimplified, "zh"},
                      Screen{540, 1170, "9x19_5", rt::SystemLanguage::English, "en"},
                      Screen{540, 1170, "9x19_5", rt::SystemLanguage::ChineseSimplified, "zh"},
                      Screen{720, 960, "3x4", rt::SystemLanguage::English, "en"},
                      Screen{720, 960, "3x4", rt::SystemLanguage::ChineseSimplified, "zh"}),
    [](const ::testing::TestParamInfo<Screen>& each) {
        return std::string(each.param.aspect) + "_" + each.param.languageName;
    });

}  // namespace
