#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "game/ui/InfoPanel.h"
#include "game/ui/LoadingPanel.h"
#include "game/ui/LockPanel.h"
#include "game/ui/MainPageNew.h"
#include "game/ui/MainToolbar.h"
#include "game/ui/MorePanel.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/Text.h"
#include "tests/e2e/MenuFlowFixture.h"
#include "tests/e2e/MenuScreens.h"
#include "tests/runtime/render/ScreenshotImage.h"

namespace {

using Rgb = ScreenshotImage::Rgb;
using Screen = MenuScreens::Screen;

// Loading, the main menu, the info, lock and more-games panels on a 9:16, a 9:19.5 and a 3:4 screen, in
// English and in Chinese, with the shipped levels. SB_KEEP_SCREENSHOTS keeps the files.
struct Display {
    int width, height;
    const char* aspect;
    rt::SystemLanguage language;
    const char* languageName;
};

void PrintTo(const Display& display, std::ostream* out) {
    *out << display.aspect << " " << display.languageName;
}

class MenuScreensScreenshotTest : public MenuFlowTest, public ::testing::WithParamInterface<Display> {
protected:
    void TearDown() override {
        if (!std::getenv("SB_KEEP_SCREENSHOTS"))
            for (const auto& file : files) std::filesystem::remove(file);
        MenuFlowTest::TearDown();
    }

    void BootOn(const Display& display) {
        fixtureLevels = false;
        rt::LaunchOptions options;
        options.width = display.width;
        options.height = display.height;
        options.language = display.language;
        Boot(options);
    }
    ScreenshotImage Shoot(Screen screen, const std::string& label) {
        MenuScreens::Show(*harness, screen);
        auto file = std::filesystem::temp_directory_path() /
                    ("sb-menu-" + std::to_string(getpid()) + "-" + label + ".png");
        files.push_back(file);
        EXPECT_TRUE(harness->host().SaveScreenshot(file.string()));
        return ScreenshotImage(file);
    }
    static int Brightness(Rgb c) { return c.r + c.g + c.b; }
    static bool IsYellow(Rgb c) { return c.r > 200 && c.g > 150 && c.b < 120; }
    static bool IsGrey(Rgb c) { return std::abs(c.r - c.b) < 40 && std::abs(c.g - c.b) < 40; }

    std::vector<std::filesystem::path> files;
};

TEST_P(MenuScreensScreenshotTest, LoadingMenuInfoLockAndMore) {
    const Display& display = GetParam();
    const std::string label = std::string(display.aspect) + "-" + display.languageName;
    const bool english = display.language == rt::SystemLanguage::English;

    BootOn(display);
    const ScreenshotImage loading = Shoot(Screen::Loading, "loading-" + label);
    ASSERT_TRUE(loading.loaded());
    // The big pink lollipop of the loading picture at the centre.
    const Rgb lollipop = loading.At({display.width / 2.0f, display.height / 2.0f});
    EXPECT_GT(lollipop.r, lollipop.g + 30) << lollipop;
    auto* handler = dynamic_cast<GameLoadingHandler*>(controller().currentHandler);
    ASSERT_NE(handler, nullptr);
    EXPECT_EQ(handler->loadingPanel->txt->font,
              english ? Vantora::Language::GetEnFont() : Vantora::Language::GetCnFont());

    BootOn(display);
    const ScreenshotImage menuShot = Shoot(Screen::Main, "main-" + label);
    ASSERT_TRUE(menuShot.loaded());
    const std::vector<MainPageItem*> items = Items();
    ASSERT_EQ(items.size(), 20u);
    // The new level is yellow, the locked ones grey; every button lies on the screen.
    EXPECT_TRUE(IsYellow(menuShot.At(ScreenOf(items[0])))) << menuShot.At(ScreenOf(items[0]));
    for (const MainPageItem* item : items) {
        const rt::Vector2 at = ScreenOf(item);
        EXPECT_TRUE(at.x > 0 && at.x < display.width && at.y > 0 && at.y < display.height)
            << item->itemData->index;
    }
    EXPECT_TRUE(IsGrey(menuShot.At(ScreenOf(items[19]) + rt::Vector2(0, 30))))
        << menuShot.At(ScreenOf(items[19]));
    // Nothing of the page hides under the toolbar or the title.
    EXPECT_LT(ScreenOf(items[0]).y, ScreenOf(menu().titleTxt).y);
    EXPECT_LT(ScreenOf(menu().titleTxt).y, ScreenOf(menu().toolbar->lifeTxt).y);
    EXPECT_LT(ScreenOf(menu().toolbar->lifeTxt).y, static_cast<float>(display.height));
    EXPECT_EQ(menu().titleTxt->text, Vantora::Language::GetStr("Public", "game_name"));

    BootOn(display);
    const ScreenshotImage info = Shoot(Screen::Info, "info-" + label);
    const InfoPanel* panel = InfoPanel::GetInstance();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->titleTxt->text, Vantora::Language::GetStr("Public", "level") + " 1");
    EXPECT_EQ(panel->titleTxt->font,
              english ? Vantora::Language::GetEnFont() : Vantora::Language::GetCnFont());
    // Dimmed around the window; a green begin button; gray stars for a level never won.
    EXPECT_LT(Brightness(info.At({4, 4})), Brightness(menuShot.At({4, 4})) / 2);
    const Rgb begin = info.At(ScreenOf(panel->beginBtn) + rt::Vector2(-50, 0));
    EXPECT_TRUE(begin.g > begin.r + 40 && begin.g > begin.b + 40) << begin;
    EXPECT_TRUE(IsGrey(info.At(ScreenOf(panel->middleGrayStar)))) << info.At(ScreenOf(panel->middleGrayStar));

    BootOn(display);
    const ScreenshotImage lock = Shoot(Screen::Lock, "lock-" + label);
    const auto locks = MainCanvas::GetMiddle()->gameObject()->GetComponentsInChildren<LockPanel>(false);
    ASSERT_EQ(locks.size(), 1u);
    EXPECT_EQ(locks[0]->contentTxt->text, Vantora::Language::GetStr("Public", "lock_content"));
    EXPECT_EQ(locks[0]->contentTxt->font,
              english ? Vantora::Language::GetEnFont() : Vantora::Language::GetCnFont());
    EXPECT_LT(Brightness(lock.At({4, 4})), Brightness(menuShot.At({4, 4})) / 2);
    EXPECT_GT(Brightness(lock.At(ScreenOf(locks[0]->contentTxt) + rt::Vector2(0, 60))), 500)
        << "the light window";

    BootOn(display);
    const ScreenshotImage more = Shoot(Screen::More, "more-" + label);
    const MorePanel* morePanel = MorePanel::GetInstance();
    ASSERT_NE(morePanel, nullptr);
    ASSERT_EQ(morePanel->items.size(), 1u);
    EXPECT_EQ(morePanel->titleTxt->font,
              english ? Vantora::Language::GetEnFont() : Vantora::Language::GetCnFont());
    EXPECT_LT(Brightness(more.At({4, 4})), Brightness(menuShot.At({4, 4})) / 2);
    EXPECT_GT(Brightness(more.At(ScreenOf(morePanel->titleTxt) + rt::Vector2(0, -200))), 400)
        << "the light window";
    EXPECT_EQ(harness->log().Count(rt::LogLevel::Error), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, MenuScreensScreenshotTest,
    ::testing::Values(Display{540, 960, "9x16", rt::SystemLanguage::English, "en"},
                      Display{540, 1170, "9x19_5", rt::SystemLanguage::English, "en"},
                      Display{720, 960, "3x4", rt::SystemLanguage::English, "en"},
                      Display{540, 960, "9x16", rt::SystemLanguage::ChineseSimplified, "zh"},
                      Display{540, 1170, "9x19_5", rt::SystemLanguage::ChineseSimplified, "zh"},
                      Display{720, 960, "3x4", rt::SystemLanguage::ChineseSimplified, "zh"}),
    [](const ::testing::TestParamInfo<Display>& each) {
        return std::string(each.param.aspect) + "_" + each.param.languageName;
    });

}  // namespace
