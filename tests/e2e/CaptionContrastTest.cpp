#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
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
#include "runtime/core/RectTransform.h"
#include "runtime/render/RenderServer.h"
#include "runtime/ui/Font.h"
#include "runtime/ui/Text.h"
#include "runtime/ui/TextAnchor.h"
#include "tests/e2e/MenuFlowFixture.h"
#include "tests/e2e/ScreenshotFiles.h"
#include "tests/runtime/render/ScreenshotImage.h"
#include "tools/screens/ScreenFormat.h"
#include "tools/screens/ScreenWalk.h"

namespace {

using Rgb = ScreenshotImage::Rgb;

// Relative luminance of an sRGB colour.
double Luminance(Rgb c) {
    const auto linear = [](int channel) {
        const double v = channel / 255.0;
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}

double Contrast(Rgb a, Rgb b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

int Difference(Rgb a, Rgb b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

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

// Every caption and panel text of every screen against what is drawn behind it, in both scripts: the
// text is drawn and then left out, and its colour (where it covers a pixel most) is compared with the
// picture behind each of its glyphs' pixels. Large bold text needs 3:1, other text 4.5:1.
class CaptionContrastTest : public MenuFlowTest, public ::testing::WithParamInterface<ScreenFormat> {
protected:
    struct Measure {
        double contrast = 0;
        int glyphPixels = 0;
    };

    rt::Rect GlyphBlock(const rt::Text* text) const {
        const rt::Rect area = text->rectTransform()->rect();
        const rt::Vector2 block = text->renderedSize();
        const rt::Vector2 anchor = rt::TextAnchorFractions(text->alignment);
        const rt::Vector2 corner{area.x + (area.width - block.x) * anchor.x,
                                 area.y + (area.height - block.y) * anchor.y};
        const rt::Vector3 low = text->transform()->TransformPoint({corner.x, corner.y, 0});
        const rt::Vector3 high =
            text->transform()->TransformPoint({corner.x + block.x, corner.y + block.y, 0});
        const rt::Vector3 a = MainCamera::GetCamera()->WorldToScreenPoint(low);
        const rt::Vector3 b = MainCamera::GetCamera()->WorldToScreenPoint(high);
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
    }

    // The contrast most of the text's pixels reach (the worst twentieth left out: the anti-aliased
    // rims of the glyphs), measured on the screen as shown and drawn again without the text.
    Measure Measured(const ScreenshotImage& shown, rt::Text* text, const std::string& label) {
        const std::filesystem::path without = files.Add(label + "-without");
        text->setEnabled(false);
        EXPECT_TRUE(harness->host().SaveScreenshot(without.string()));
        text->setEnabled(true);
        const ScreenshotImage behind(without);
        Measure measure;
        if (!shown.loaded() || !behind.loaded()) return measure;
        const rt::Rect block = GlyphBlock(text);
        const int x0 = std::max(0, static_cast<int>(block.x)), y0 = std::max(0, static_cast<int>(block.y));
        const int x1 = std::min(shown.width(), static_cast<int>(std::ceil(block.max().x)));
        const int y1 = std::min(shown.height(), static_cast<int>(std::ceil(block.max().y)));
        int most = 0;
        Rgb ink{};
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const rt::Vector2 at{x + 0.5f, y + 0.5f};
                const int d = Difference(shown.At(at), behind.At(at));
                if (d > most) {
                    most = d;
                    ink = shown.At(at);
                }
            }
        if (most < 8) return measure;  // drawn nowhere: no contrast at all
        std::vector<double> contrasts;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const rt::Vector2 at{x + 0.5f, y + 0.5f};
                if (2 * Difference(shown.At(at), behind.At(at)) >= most)
                    contrasts.push_back(Contrast(ink, behind.At(at)));
            }
        std::sort(contrasts.begin(), contrasts.end());
        measure.glyphPixels = static_cast<int>(contrasts.size());
        measure.contrast = contrasts[contrasts.size() / 20];
        return measure;
    }

    static bool LargeBold(const rt::Text* text) {
        return text->font && text->font->pattern().find("Bold") != std::string::npos &&
               text->fontSize >= 18.66;
    }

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
            const Measure measure = Measured(shown, text, label);
            const double needed = LargeBold(text) ? 3 : 4.5;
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
