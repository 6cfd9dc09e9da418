#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game/flow/GameWinHandler.h"
#include "game/ui/PausePanel.h"
#include "game/ui/WinPanel.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/Text.h"
#include "tests/e2e/BattleFlowFixture.h"
#include "tests/e2e/ScreenshotFiles.h"
#include "tests/runtime/render/ScreenshotImage.h"
#include "tools/screens/ScreenFormat.h"

namespace {

using Rgb = ScreenshotImage::Rgb;

// The heads-up display, the pause panel, the win screen with three stars and the lose screen, at each
// screen format, walked to as the screens contact sheet is. SB_KEEP_SCREENSHOTS keeps the files.
class BattleScreensScreenshotTest : public BattleFlowTest,
                                    public ::testing::WithParamInterface<ScreenFormat> {
protected:
    void SetUp() override {}
    std::filesystem::path Shoot(const std::string& label) {
        const std::filesystem::path file = files.Add(label);
        EXPECT_TRUE(walk().Save(file));
        return file;
    }
    static bool IsYellow(Rgb c) { return c.r > 200 && c.g > 150 && c.b < 120; }
    static int Brightness(Rgb c) { return c.r + c.g + c.b; }

    ScreenshotFiles files{"sb-screens"};
};

TEST_P(BattleScreensScreenshotTest, HudPauseWinAndLose) {
    const ScreenFormat& screen = GetParam();
    const std::string label = screen.label();
    Boot(screen.launchOptions());
    const rt::Vector2 centre(screen.width / 2.0f, screen.height / 2.0f);

    ASSERT_TRUE(walk().ShowBattle());
    BattlePanel* hud = battle()->battlePanel.get();
    const ScreenshotImage battleShot(Shoot("hud-" + label));
    ASSERT_TRUE(battleShot.loaded());
    EXPECT_TRUE(IsYellow(battleShot.At(ScreenOf(hud->leftRateImg))));
    EXPECT_FALSE(IsYellow(battleShot.At(ScreenOf(hud->rightRateImg))));
    const rt::Vector2 pauseAt = ScreenOf(hud->pauseBtn);
    EXPECT_GT(pauseAt.y, screen.height * 0.85f);
    const Rgb skyBehind = battleShot.At(centre);

    ASSERT_TRUE(walk().ShowPause());
    const ScreenshotImage pauseShot(Shoot("pause-" + label));
    // Dimmed around the window; the window is drawn.
    EXPECT_LT(Brightness(pauseShot.At({4, 4})), Brightness(battleShot.At({4, 4})) / 3);
    EXPECT_GT(Brightness(pauseShot.At(ScreenOf(PausePanel::GetInstance()->returnBtn))), 200);
    EXPECT_NE(Brightness(pauseShot.At(centre)), Brightness(skyBehind));
    const rt::Text* caption = PausePanel::GetInstance()->returnTxt;
    EXPECT_EQ(caption->font, screen.language == rt::SystemLanguage::English ? Vantora::Language::GetEnFont()
                                                                            : Vantora::Language::GetCnFont());
    ASSERT_TRUE(walk().ShowWin());
    EXPECT_EQ(PausePanel::GetInstance(), nullptr);
    const WinPanel* win = dynamic_cast<GameWinHandler*>(controller().currentHandler)->winPanel.get();
    EXPECT_EQ(win->titleTxt->text, CommonUtil::GetLevelTitle(1));
    const ScreenshotImage winShot(Shoot("win-" + label));
    for (const rt::Image* star : {win->leftRateImg, win->middleRateImg, win->rightRateImg})
        EXPECT_TRUE(IsYellow(winShot.At(ScreenOf(star))));
    // The night-blue decorations cover the corners.
    const Rgb corner = winShot.At({2, 2});
    EXPECT_TRUE(corner.b > corner.r && Brightness(corner) < 300) << corner;

    ASSERT_TRUE(walk().ShowLose());
    EXPECT_EQ(battleBegins, 2) << "the lose screen follows the win screen's replay";
    const ScreenshotImage loseShot(Shoot("lose-" + label));
    const Rgb loseCorner = loseShot.At({2, 2});
    EXPECT_TRUE(Brightness(loseCorner) < 330 && loseCorner.b >= loseCorner.g) << loseCorner;
    EXPECT_EQ(harness->log().Count(rt::LogLevel::Error), 0u);
}

INSTANTIATE_TEST_SUITE_P(AspectsAndLanguages, BattleScreensScreenshotTest,
                         ::testing::ValuesIn(ScreenFormats()),
                         [](const ::testing::TestParamInfo<ScreenFormat>& each) {
                             return std::string(each.param.aspect) + "_" + each.param.languageName;
                         });

}  // namespace
