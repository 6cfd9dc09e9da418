#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "game/ui/InfoPanel.h"
#include "game/ui/LoadingPanel.h"
#include "game/ui/LockPanel.h"
#include "game/ui/MainPageNew.h"
#include "game/ui/MainToolbar.h"
#include "game/ui/MorePanel.h"
#include "runtime/core/RectTransform.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/Text.h"
#include "tests/e2e/MenuFlowFixture.h"
#include "tests/e2e/ScreenshotFiles.h"
#include "tests/runtime/render/ScreenshotImage.h"
#include "tools/screens/ScreenFormat.h"
#include "tools/screens/ScreenWalk.h"

namespace {

using Rgb = ScreenshotImage::Rgb;

// Loading, the main menu, the info, lock and more-games panels at each screen format, with the shipped
// levels, walked to as the screens contact sheet is. SB_KEEP_SCREENSHOTS keeps the files.
class MenuScreensScreenshotTest : public MenuFlowTest, public ::testing::WithParamInterface<ScreenFormat> {
protected:
    void BootOn(const ScreenFormat& display) {
        fixtureLevels = false;
        Boot(display.launchOptions());
    }
    // Walks to the screen and keeps its picture.
    ScreenshotImage Shoot(bool (ScreenWalk::*show)(), const std::string& label) {
        EXPECT_TRUE((walk().*show)()) << label;
        const std::filesystem::path file = files.Add(label);
        EXPECT_TRUE(walk().Save(file));
        return ScreenshotImage(file);
    }
    static int Brightness(Rgb c) { return c.r + c.g + c.b; }
    static bool IsYellow(Rgb c) { return c.r > 200 && c.g > 150 && c.b < 120; }
    static bool IsGrey(Rgb c) { return std::abs(c.r - c.b) < 40 && std::abs(c.g - c.b) < 40; }

    ScreenshotFiles files{"sb-menu"};
};

TEST_P(MenuScreensScreenshotTest, LoadingMenuInfoLockAndMore) {
    const ScreenFormat& display = GetParam();
    const std::string label = display.label();
    const bool english = display.language == rt::SystemLanguage::English;

    BootOn(display);
    const ScreenshotImage loading = Shoot(&ScreenWalk::ShowLoading, "loading-" + label);
    ASSERT_TRUE(loading.loaded());
    // The big pink lollipop of the loading picture, in the middle of its sky.
    auto* handler = dynamic_cast<GameLoadingHandler*>(controller().currentHandler);
    ASSERT_NE(handler, nullptr);
    const rt::RectTransform* picture =
        handler->loadingPanel->transform()->Find("Backdrop/Picture")->gameObject()->rectTransform();
    const rt::Rect area = picture->rect();
    const rt::Vector3 candy = MainCamera::GetCamera()->WorldToScreenPoint(
        picture->TransformPoint({area.x + area.width / 2, area.y + area.height * (1 - 1044.0f / 1920), 0}));
    const Rgb lollipop = loading.At({candy.x, candy.y});
    EXPECT_GT(lollipop.r, lollipop.g + 30) << lollipop;
    EXPECT_EQ(handler->loadingPanel->txt->font,
              english ? Vantora::Language::GetEnFont() : Vantora::Language::GetCnFont());

    BootOn(display);
    const ScreenshotImage menuShot = Shoot(&ScreenWalk::ShowMain, "main-" + label);
    ASSERT_TRUE(menuShot.loaded());
    const std::vector<MainPageItem*> items = Items();
    ASSERT_EQ(items.size(), SpawnDataManager::GetInstance().GetSpawnDatas().size());
    // The new level is yellow, the locked ones grey; every button drawn lies on the screen, and the
    // page holds more than it draws.
    EXPECT_TRUE(IsYellow(menuShot.At(ScreenOf(items[0])))) << menuShot.At(ScreenOf(items[0]));
    size_t drawn = 0;
    for (const MainPageItem* item : items) {
        if (!item->gameObject()->activeInHierarchy()) continue;
        ++drawn;
        const rt::Vector2 at = ScreenOf(item);
        EXPECT_TRUE(at.x > 0 && at.x < display.width && at.y > 0 && at.y < display.height)
            << item->itemData->index;
    }
    EXPECT_GE(drawn, 20u);
    EXPECT_LT(drawn, items.size());
    EXPECT_TRUE(IsGrey(menuShot.At(ScreenOf(items[5]) + rt::Vector2(0, 30))))
        << menuShot.At(ScreenOf(items[5]));
    // Nothing of the page hides under the toolbar or the title.
    EXPECT_LT(ScreenOf(items[0]).y, ScreenOf(menu().titleTxt).y);
    EXPECT_LT(ScreenOf(menu().titleTxt).y, ScreenOf(menu().toolbar->lifeTxt).y);
    EXPECT_LT(ScreenOf(menu().toolbar->lifeTxt).y, static_cast<float>(display.height));
    EXPECT_EQ(menu().titleTxt->text, Vantora::Language::GetStr("Public", "game_name"));

    BootOn(display);
    const ScreenshotImage info = Shoot(&ScreenWalk::ShowInfo, "info-" + label);
    const InfoPanel* panel = InfoPanel::GetInstance();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->titleTxt->text, CommonUtil::GetLevelTitle(1));
    EXPECT_EQ(panel->titleTxt->font,
              english ? Vantora::Language::GetEnFont() : Vantora::Language::GetCnFont());
    // Dimmed around the window; a green begin button; gray stars for a level never won.
    EXPECT_LT(Brightness(info.At({4, 4})), Brightness(menuShot.At({4, 4})) / 2);
    const Rgb begin = info.At(ScreenOf(panel->beginBtn) + rt::Vector2(-50, 0));
    EXPECT_TRUE(begin.g > begin.r + 40 && begin.g > begin.b + 40) << begin;
    EXPECT_TRUE(IsGrey(info.At(ScreenOf(panel->middleGrayStar)))) << info.At(ScreenOf(panel->middleGrayStar));

    BootOn(display);
    const ScreenshotImage lock = Shoot(&ScreenWalk::ShowLock, "lock-" + label);
    const auto locks = MainCanvas::GetMiddle()->gameObject()->GetComponentsInChildren<LockPanel>(false);
    ASSERT_EQ(locks.size(), 1u);
    EXPECT_EQ(locks[0]->contentTxt->text, Vantora::Language::GetStr("Public", "lock_content"));
    EXPECT_EQ(locks[0]->contentTxt->font,
              english ? Vantora::Language::GetEnFont() : Vantora::Language::GetCnFont());
    EXPECT_LT(Brightness(lock.At({4, 4})), Brightness(menuShot.At({4, 4})) / 2);
    EXPECT_GT(Brightness(lock.At(ScreenOf(locks[0]->contentTxt) + rt::Vector2(0, 60))), 500)
        << "the light window";

    BootOn(display);
    const ScreenshotImage more = Shoot(&ScreenWalk::ShowMore, "more-" + label);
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

INSTANTIATE_TEST_SUITE_P(Screens, MenuScreensScreenshotTest, ::testing::ValuesIn(ScreenFormats()),
                         [](const ::testing::TestParamInfo<ScreenFormat>& each) {
                             return std::string(each.param.aspect) + "_" + each.param.languageName;
                         });

}  // namespace
