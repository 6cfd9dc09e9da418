#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game/layout/MainCanvas.h"
#include "game/ui/BattlePanel.h"
#include "game/ui/InfoPanel.h"
#include "game/ui/LoadingPanel.h"
#include "game/ui/LockPanel.h"
#include "game/ui/LosePanel.h"
#include "game/ui/MainPanel.h"
#include "game/ui/MorePanel.h"
#include "game/ui/PausePanel.h"
#include "game/ui/WinPanel.h"
#include "runtime/render/RenderServer.h"
#include "runtime/ui/Text.h"
#include "tests/e2e/MenuFlowFixture.h"
#include "tests/e2e/ScreenshotFiles.h"
#include "tests/e2e/TextContrast.h"
#include "tests/runtime/render/ScreenshotImage.h"
#include "tools/screens/ScreenFormat.h"
#include "tools/screens/ScreenWalk.h"

namespace {

// One screen of the walk: how to get there, whether from a fresh boot, and the panel whose texts are
// read (what lies under a dimming mask is not).
template <class T>
rt::GameObject* Shown() {
    const auto found = MainCanvas::GetTrans()->gameObject()->GetComponentsInChildren<T>(false);
    return found.empty() ? nullptr : found.front()->gameObject();
}
struct Screen {
    const char* name;
    bool (ScreenWalk::*show)();
    bool freshBoot;
    rt::GameObject* (*root)();
};
const Screen kScreens[] = {
    {"loading", &ScreenWalk::ShowLoading, true, &Shown<LoadingPanel>},
    {"main", &ScreenWalk::ShowMain, true, &Shown<MainPanel>},
    {"info", &ScreenWalk::ShowInfo, true, &Shown<InfoPanel>},
    {"lock", &ScreenWalk::ShowLock, true, &Shown<LockPanel>},
    {"more", &ScreenWalk::ShowMore, true, &Shown<MorePanel>},
    {"battle", &ScreenWalk::ShowBattle, true, &Shown<BattlePanel>},
    {"pause", &ScreenWalk::ShowPause, false, &Shown<PausePanel>},
    {"win", &ScreenWalk::ShowWin, false, &Shown<WinPanel>},
    {"lose", &ScreenWalk::ShowLose, false, &Shown<LosePanel>},
};

// Every caption and panel text of every screen against what is drawn behind it, in both scripts.
class CaptionContrastTest : public MenuFlowTest, public ::testing::WithParamInterface<ScreenFormat> {
protected:
    ScreenshotFiles files{"sb-contrast"};
};

TEST_P(CaptionContrastTest, EveryTextStandsOutFromWhatIsBehindIt) {
    const ScreenFormat& format = GetParam();
    fixtureLevels = false;
    for (const Screen& screen : kScreens) {
        SCOPED_TRACE(screen.name);
        if (screen.freshBoot) Boot(format.launchOptions());
        ASSERT_TRUE((ScreenWalk(*harness).*screen.show)());
        rt::GameObject* root = screen.root();
        ASSERT_NE(root, nullptr);
        // Shots of the scene as it stands, each made afresh.
        rt::RenderServer& render = harness->engine().GetSubsystem<rt::RenderServer>();
        render.setDrawing(false);
        const std::filesystem::path with = files.Add(std::string(screen.name) + "-" + format.label());
        ASSERT_TRUE(harness->host().SaveScreenshot(with.string()));
        const ScreenshotImage shown(with);
        int measured = 0;
        double lowest = 100;
        std::string lowestText;
        for (rt::Text* text : root->GetComponentsInChildren<rt::Text>()) {
            if (text->text.empty() || text->color().a <= 0) continue;
            const std::string label = std::string(screen.name) + "-" + std::to_string(measured);
            const TextContrast::Measure measure = TextContrast(*harness, files).Measured(shown, text, label);
            const double needed = TextContrast::Needed(text);
            EXPECT_GE(measure.contrast, needed)
                << screen.name << " \"" << text->text << "\" (" << text->gameObject()->path() << ", "
                << text->fontSize << " units): " << measure.contrast << ":1 over " << measure.glyphPixels
                << " pixels";
            if (measure.contrast < lowest) {
                lowest = measure.contrast;
                lowestText = text->text;
            }
            ++measured;
        }
        render.setDrawing(true);
        EXPECT_GT(measured, 0) << "texts on " << screen.name;
        // The figures, for the record: --gtest_output=xml keeps them.
        RecordProperty(std::string("lowest_") + screen.name, std::to_string(lowest) + " " + lowestText);
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, CaptionContrastTest, ::testing::ValuesIn(ScreenFormats()),
                         [](const ::testing::TestParamInfo<ScreenFormat>& each) {
                             return std::string(each.param.aspect) + "_" + each.param.languageName;
                         });

}  // namespace
