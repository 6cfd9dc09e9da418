#include <gtest/gtest.h>

#include <string>

#include "game/core/GameObjectPool.h"
#include "game/core/MonoRoot.h"
#include "game/data/Language.h"
#include "game/flow/CommonUtil.h"
#include "game/ui/BattlePanel.h"
#include "game/ui/CloseAnimation.h"
#include "game/ui/ColorMask.h"
#include "game/ui/LosePanel.h"
#include "game/ui/PausePanel.h"
#include "game/ui/WinPanel.h"
#include "runtime/anim/Animator.h"
#include "runtime/anim/ParticleSystem.h"
#include "runtime/resources/Resources.h"
#include "runtime/resources/Template.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/CanvasGroup.h"
#include "runtime/ui/Text.h"
#include "tests/game/ui/OverlayFixture.h"

namespace {

class ScreenTemplatesTest : public OverlayFixture {};

// Each template builds without an error and carries its main component on its root, where the pool
// looks for it; every closing clip ends by recycling.
TEST_F(ScreenTemplatesTest, EveryScreenTemplateBuildsWithItsComponentOnTheRoot) {
    rt::Log::Capture log;
    struct Case {
        const char* path;
        const char* component;
    };
    for (const Case& c :
         {Case{"UI/BattlePanel", "BattlePanel"}, Case{"UI/PausePanel", "PausePanel"},
          Case{"UI/Win/WinPanel", "WinPanel"}, Case{"UI/Lose/LosePanel", "LosePanel"},
          Case{"UI/MorePanel", "MorePanel"}, Case{"UI/MoreItem", "MoreItem"},
          Case{"UI/Main/MainPanel", "MainPanel"}, Case{"UI/Main/MainPageNew", "MainPageNew"},
          Case{"UI/Main/MainPageLocked", "MainPageLocked"},
          Case{"UI/Main/MainPageCompleted", "MainPageCompleted"}, Case{"UI/InfoPanel", "InfoPanel"},
          Case{"UI/LockPanel", "LockPanel"}, Case{"UI/Main/Particle", "ParticleSystem"},
          Case{"UI/Lose/BasicParticles", "ParticleSystem"}, Case{"UI/Lose/BlurParticles", "ParticleSystem"},
          Case{"UI/Lose/BlurPopupFront", "ParticleSystem"},
          Case{"UI/Lose/ParticlesSkull", "ParticleSystem"}}) {
        SCOPED_TRACE(c.path);
        rt::GameObject* object = GameObjectPool::Instantiate(c.path, MainCanvas::GetMiddle());
        ASSERT_NE(object, nullptr);
        bool found = false;
        for (const auto& component : object->components()) found |= component->className() == c.component;
        EXPECT_TRUE(found) << c.component;
        if (auto* animator = object->GetComponent<rt::Animator>();
            animator && animator->HasState(0, "Close")) {
            const auto clip = animator->layers[0].states[1].clip;
            ASSERT_NE(clip, nullptr);
            ASSERT_FALSE(clip->events.empty());
            EXPECT_EQ(clip->events.back().function, "Recycle");
            EXPECT_FLOAT_EQ(clip->events.back().time, clip->length);
        }
    }
    EXPECT_EQ(log.Count(rt::LogLevel::Error), 0u);
}

// Released plates draw at order 0 and the panels at 100: the result screens lie between.
TEST_F(ScreenTemplatesTest, ResultDecorationsDrawAboveThePlayFieldAndBelowThePanels) {
    rt::Log::Capture log;
    auto wins = CommonUtil::GetWinBackgrounds();
    auto loses = CommonUtil::GetLoseBackgrounds();
    ASSERT_EQ(wins.size(), 6u);
    ASSERT_EQ(loses.size(), 6u);
    for (rt::GameObject* decoration : wins) {
        const auto* canvas = decoration->GetComponent<rt::Canvas>();
        ASSERT_NE(canvas, nullptr) << decoration->name();
        EXPECT_TRUE(canvas->overrideSorting);
        EXPECT_GT(canvas->sortingOrder, 0);
        EXPECT_LT(canvas->sortingOrder, 100);
        EXPECT_EQ(decoration->transform()->parent(), BackgroundCanvas::GetTrans());
    }
    for (int i = 0; i < 2; ++i) {
        const auto* canvas = loses[i]->GetComponent<rt::Canvas>();
        ASSERT_NE(canvas, nullptr) << loses[i]->name();
        EXPECT_GT(canvas->sortingOrder, 0);
        EXPECT_EQ(loses[i]->transform()->parent(), BackgroundCanvas::GetTrans());
    }
    for (int i = 2; i < 6; ++i) {
        EXPECT_EQ(loses[i]->transform()->parent(), nullptr);
        EXPECT_GT(loses[i]->GetComponent<rt::ParticleSystem>()->sortingOrder, 0);
    }
    EXPECT_EQ(log.Count(rt::LogLevel::Error), 0u);
}

TEST_F(ScreenTemplatesTest, APanelWithoutACloseClipIsRecycledAtOnce) {
    auto* object = rt::GameObject::Create("Bare", MainCanvas::GetMiddle(), true);
    auto* bare = object->AddComponent<MonoRoot>();
    CloseAnimation::Play(bare);
    EXPECT_FALSE(object->activeSelf());

    auto* animated = rt::GameObject::Create("Animated", MainCanvas::GetMiddle(), true);
    animated->AddComponent<rt::Animator>()->layers.push_back({"Base", "", {}});
    CloseAnimation::Play(animated->AddComponent<MonoRoot>());
    EXPECT_FALSE(animated->activeSelf());
}

TEST_F(ScreenTemplatesTest, ThePausePanelClosesThroughItsClipAndReopensInItsOpeningPose) {
    for (int visit = 0; visit < 2; ++visit) {
        SCOPED_TRACE(visit);
        ColorMask* mask = ColorMask::Create(MainCanvas::GetTop());
        mask->Init(CommonUtil::GetMaskHeavy());
        mask->FadeIn();
        PausePanel* panel = PausePanel::Create();
        ASSERT_NE(panel, nullptr);
        panel->Init();
        EXPECT_EQ(rt::Time::timeScale(), 0);
        // From the opening pose (not where the last closing left it), moved by real time while the
        // game stands still.
        Frame();
        EXPECT_LT(panel->GetComponent<rt::CanvasGroup>()->alpha(), 0.5f);
        EXPECT_LT(panel->transform()->Find("Window")->localScale().x, 0.9f);
        Frames(30);
        EXPECT_FLOAT_EQ(panel->GetComponent<rt::CanvasGroup>()->alpha(), 1);
        EXPECT_FLOAT_EQ(panel->transform()->Find("Window")->localScale().x, 1);
        panel->Close();
        EXPECT_EQ(rt::Time::timeScale(), 1);
        Frames(3);
        EXPECT_TRUE(panel->gameObject()->activeSelf());
        EXPECT_LT(panel->GetComponent<rt::CanvasGroup>()->alpha(), 1);
        Frames(20);
        EXPECT_FALSE(panel->gameObject()->activeSelf());
        EXPECT_FALSE(mask->gameObject()->activeSelf());
    }
}

TEST_F(ScreenTemplatesTest, PauseCaptionsTakeTheChineseFaceAndSize) {
    struct Case {
        rt::SystemLanguage language;
        const char* resume;
        bool chinese;
    };
    for (const Case& c : {Case{rt::SystemLanguage::ChineseSimplified, "继续游戏", true},
                          Case{rt::SystemLanguage::English, "Resume", false},
                          Case{rt::SystemLanguage::ChineseTraditional, "繼續遊戲", true}}) {
        rt::Application::SetLanguageOverride(c.language);
        Vantora::Language::Forget();
        PausePanel* panel = PausePanel::Create();
        panel->Init();
        EXPECT_EQ(panel->returnTxt->text, c.resume);
        for (const rt::Text* caption : {panel->returnTxt, panel->replayTxt, panel->quitTxt}) {
            EXPECT_EQ(caption->font,
                      c.chinese ? Vantora::Language::GetCnFont() : Vantora::Language::GetEnFont());
            EXPECT_EQ(caption->fontSize, c.chinese ? 80 : 58);
        }
        panel->Close();
        Frames(20);
    }
}

}  // namespace
