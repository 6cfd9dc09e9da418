#include <gtest/gtest.h>

#include <string>

#include "game/flow/CommonUtil.h"
#include "game/ui/ColorMask.h"
#include "game/ui/MoreItem.h"
#include "game/ui/MoreItemDataManager.h"
#include "game/ui/MorePanel.h"
#include "runtime/core/Application.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/CanvasGroup.h"
#include "runtime/ui/Text.h"
#include "tests/game/ui/OverlayFixture.h"

namespace {

class MorePanelTest : public OverlayFixture {
protected:
    void SetUp() override {
        OverlayFixture::SetUp();
        rt::Application::ClearOpenedUrls();
    }
    void TearDown() override {
        rt::Application::ClearOpenedUrls();
        OverlayFixture::TearDown();
    }

    // As the main menu's message button opens it, then past its opening.
    MorePanel* Open() {
        mask = ColorMask::Create();
        mask->Init(CommonUtil::GetMaskLight());
        mask->FadeIn();
        MorePanel* panel = MorePanel::Create();
        EXPECT_NE(panel, nullptr);
        if (!panel) return nullptr;
        panel->Init();
        Frames(30);
        return panel;
    }
    void ClickOn(const rt::Component* element) {
        const rt::RectTransform* rect = element->gameObject()->rectTransform();
        const rt::Vector2 middle = rect->rect().center();
        const rt::Vector3 at = camera->WorldToScreenPoint(rect->TransformPoint({middle.x, middle.y, 0}));
        Click({at.x, at.y});
    }
    static int ActiveChildren(const rt::Transform* parent) {
        int count = 0;
        for (int i = 0; i < parent->childCount(); ++i)
            count += parent->GetChild(i)->gameObject()->activeSelf();
        return count;
    }
    static float AlphaOf(const rt::Component* component) {
        return component->GetComponent<rt::CanvasGroup>()->alpha();
    }

    ColorMask* mask = nullptr;
};

TEST_F(MorePanelTest, EachOpeningShowsThisGameOnceAndTheCloseButtonFadesTheMaskAndRecyclesThePanel) {
    for (int visit = 0; visit < 2; ++visit) {
        SCOPED_TRACE(visit);
        MorePanel* panel = Open();
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->transform()->parent(), MainCanvas::GetMiddle());
        EXPECT_EQ(MorePanel::GetInstance(), panel);
        EXPECT_EQ(panel->titleTxt->text, "More Games");
        ASSERT_EQ(panel->items.size(), 1u);
        EXPECT_EQ(ActiveChildren(panel->container), 1);
        const MoreItem* item = panel->items[0].get();
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->titleTxt->text, "Sweet Bounce");
        EXPECT_EQ(item->labelTxt->text, Vantora::Language::GetStr("Public", "game_label"));
        EXPECT_EQ(item->checkTxt->text, "View");
        EXPECT_EQ(item->data.check, MoreItemDataManager::kStoreLink);
        EXPECT_FLOAT_EQ(AlphaOf(mask), 1);

        ClickOn(panel->closeBtn);
        EXPECT_EQ(MorePanel::GetInstance(), nullptr);
        EXPECT_TRUE(panel->gameObject()->activeSelf()) << "it leaves through its clip";
        EXPECT_LT(AlphaOf(mask), 1);
        // A second close, as Esc during the clip, neither restarts it nor fades a mask again.
        panel->Close();
        Frames(20);
        EXPECT_FALSE(panel->gameObject()->activeSelf());
        EXPECT_FALSE(mask->gameObject()->activeSelf());
        EXPECT_TRUE(panel->items.empty());
        EXPECT_FALSE(item->gameObject()->activeSelf());
    }
}

TEST_F(MorePanelTest, TheCheckButtonRecordsTheStoreLinkOncePerClickAfterAnyNumberOfOpenings) {
    for (int visit = 1; visit <= 2; ++visit) {
        SCOPED_TRACE(visit);
        MorePanel* panel = Open();
        ASSERT_NE(panel, nullptr);
        ClickOn(panel->items[0]->checkBtn);
        ASSERT_EQ(rt::Application::openedUrls().size(), static_cast<size_t>(visit));
        EXPECT_EQ(rt::Application::openedUrls().back(), MoreItemDataManager::kStoreLink);
        EXPECT_EQ(MorePanel::GetInstance(), panel) << "the panel stays open";
        panel->Close();
        Frames(20);
    }
}

TEST_F(MorePanelTest, EntryTextsKeepTheLanguageOfTheirFirstReading) {
    // The list may have been read earlier in this process; whatever its language, a change of language
    // afterwards leaves the entry as it was, in its own language's face.
    const MoreItemDataManager& manager = MoreItemDataManager::GetInstance();
    const rt::SystemLanguage first = manager.GetLanguage();
    const std::string name = manager.GetDatas().at(0).title;
    const std::string label = manager.GetDatas().at(0).label;
    const bool firstChinese =
        first == rt::SystemLanguage::ChineseSimplified || first == rt::SystemLanguage::ChineseTraditional;
    rt::Application::SetLanguageOverride(firstChinese ? rt::SystemLanguage::English
                                                      : rt::SystemLanguage::ChineseSimplified);
    Vantora::Language::Forget();

    MorePanel* panel = Open();
    ASSERT_NE(panel, nullptr);
    const MoreItem* item = panel->items.at(0).get();
    EXPECT_EQ(item->titleTxt->text, name);
    EXPECT_EQ(item->labelTxt->text, label);
    const auto firstFace = firstChinese ? Vantora::Language::GetCnFont() : Vantora::Language::GetEnFont();
    EXPECT_EQ(item->titleTxt->font, firstFace);
    EXPECT_EQ(item->labelTxt->font, firstFace);
    // The panel's own texts follow the language of the moment.
    EXPECT_EQ(panel->titleTxt->text, firstChinese ? "More Games" : "更多游戏");
    EXPECT_EQ(item->checkTxt->text, firstChinese ? "View" : "查看");
    EXPECT_NE(Vantora::Language::GetStr("Public", "game_name"), name);
    panel->Close();
    Frames(20);
}

}  // namespace
