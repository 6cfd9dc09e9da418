#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/battle/BattleSession.h"
#include "game/battle/EnergyRecover.h"
#include "game/flow/CommonUtil.h"
#include "game/input/CatchPlateManager.h"
#include "game/ui/BattlePanel.h"
#include "game/ui/BattleTimer.h"
#include "game/ui/EnergySlider.h"
#include "runtime/anim/Animator.h"
#include "runtime/core/RectTransform.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/Text.h"
#include "tests/game/battle/RatedLevel.h"
#include "tests/game/ui/OverlayFixture.h"

namespace {

class HudTest : public OverlayFixture {
protected:
    void SetUp() override {
        OverlayFixture::SetUp();
        auto level = RatedLevel(1, 2, 4, 6);
        level->duration = 60;
        BattleSession::Init(level);
        BattleSession::setTimer(60);
    }
    void TearDown() override {
        if (panel) panel->Close();
        OverlayFixture::TearDown();
    }
    BattlePanel* Open() {
        panel = BattlePanel::Create();
        EXPECT_NE(panel, nullptr);
        panel->Init();
        return panel;
    }
    std::vector<bool> Shown() const {
        std::vector<bool> shown;
        for (const rt::Image* image : panel->timer->imges) shown.push_back(image->gameObject()->activeSelf());
        return shown;
    }
    static bool Yellow(const rt::Image* star) { return star->sprite == CommonUtil::GetYellowRate(); }

    BattlePanel* panel = nullptr;
};

TEST_F(HudTest, TheTimerShowsWholeSecondsUpAndPicturesOverTheLastFive) {
    Open();
    const rt::Text* text = panel->timer->txt;
    ASSERT_EQ(panel->timer->imges.size(), 6u);
    EXPECT_EQ(text->text, "60");
    BattleSession::setTimer(45.5f);
    EXPECT_EQ(text->text, "46");
    BattleSession::setTimer(5.2f);
    EXPECT_EQ(text->text, "6");
    EXPECT_TRUE(text->gameObject()->activeSelf());
    EXPECT_EQ(Shown(), std::vector<bool>(6, false));

    // One frame across three whole seconds fires 5, 4 and 3 in that order: only 3 stays.
    BattleSession::setTimer(2.5f);
    EXPECT_FALSE(text->gameObject()->activeSelf());
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false, false, true, false, false}));
    Frame();
    const auto three = panel->timer->imges[3]->GetComponent<rt::Animator>()->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(three.IsName("Pressed"));

    BattleSession::setTimer(-0.01f);
    BattleSession::setTimer(0);
    EXPECT_EQ(Shown(), (std::vector<bool>{true, false, false, false, false, false}));
    // The next battle's first refresh above five seconds hides the pictures again.
    BattleSession::setTimer(30);
    EXPECT_EQ(Shown(), std::vector<bool>(6, false));
    EXPECT_TRUE(text->gameObject()->activeSelf());
}

TEST_F(HudTest, ATimerWithFewerPicturesCountsDownWithoutThem) {
    Open();
    panel->timer->imges.resize(2);
    BattleSession::setTimer(4.5f);
    BattleSession::setTimer(0.5f);
    EXPECT_EQ(Shown(), (std::vector<bool>{false, true}));
    BattleSession::setTimer(0);
    EXPECT_EQ(Shown(), (std::vector<bool>{true, false}));
}

TEST_F(HudTest, ScoreAndStarsFollowTheSession) {
    Open();
    // The tutorial points at these.
    EXPECT_NE(panel->scoreContainer, nullptr);
    EXPECT_NE(panel->timerContainer, nullptr);
    EXPECT_NE(panel->rateContainer, nullptr);
    EXPECT_EQ(BattlePanel::GetInstance(), panel);
    EXPECT_EQ(panel->scoreTxt->text, "0");
    EXPECT_EQ(panel->targetTxt->text, "/2");
    BattleSession::setScore(3);
    EXPECT_EQ(panel->scoreTxt->text, "1");
    EXPECT_EQ(panel->targetTxt->text, "/2");
    EXPECT_TRUE(Yellow(panel->leftRateImg));
    EXPECT_FALSE(Yellow(panel->middleRateImg));
    // Equal thresholds raise the rate by two at once: only the new rate's star fills.
    BattleSession::setScore(6);
    EXPECT_FALSE(Yellow(panel->middleRateImg));
    EXPECT_TRUE(Yellow(panel->rightRateImg));
    EXPECT_TRUE(panel->isRateMaxed);
}

TEST_F(HudTest, StarsEarnedBeforeTheDisplayOpensAreShown) {
    auto level = std::make_shared<SpawnData>(*BattleSession::spawnData);
    level->firstRate = 0;
    BattleSession::Init(level);
    ASSERT_EQ(BattleSession::rate(), 1);
    Open();
    EXPECT_TRUE(Yellow(panel->leftRateImg));
    EXPECT_FALSE(Yellow(panel->middleRateImg));
    EXPECT_FALSE(Yellow(panel->rightRateImg));
}

TEST_F(HudTest, TheEnergyBarIsAsWideAsTheEnergyAndPulsesOnlyWhenIdle) {
    Open();
    EnergySlider* slider = EnergySlider::GetInstance();
    ASSERT_EQ(slider, panel->slider);
    EXPECT_EQ(slider->backgroundTrans->sizeDelta().x, 720);
    EXPECT_EQ(slider->forgroundTrans->sizeDelta().x, 720);
    BattleSession::setCurEnergy(0);
    EXPECT_EQ(slider->forgroundTrans->sizeDelta().x, 120);
    EXPECT_EQ(slider->lightTrans->sizeDelta().x, 120);
    EXPECT_EQ(slider->backgroundTrans->sizeDelta().y, 56);

    CatchPlateManager::onEnergyShort.Invoke();
    Frames(6);
    const float running = slider->animator->GetCurrentAnimatorStateInfo(0).normalizedTime;
    EXPECT_GT(running, 0);
    // A swipe asking again every frame does not restart the pulse.
    CatchPlateManager::onEnergyShort.Invoke();
    Frame();
    EXPECT_GT(slider->animator->GetCurrentAnimatorStateInfo(0).normalizedTime, running);
    Frames(30);
    CatchPlateManager::onEnergyShort.Invoke();
    Frame();
    EXPECT_LT(slider->animator->GetCurrentAnimatorStateInfo(0).normalizedTime, running);

    // Energy refills while the bar is open, and only then.
    ASSERT_NE(slider->energyRecover, nullptr);
    Frames(60);
    EXPECT_GT(BattleSession::curEnergy(), 0);
    EXPECT_GT(slider->forgroundTrans->sizeDelta().x, 120);
    panel->Close();
    panel = nullptr;
    Frame();
    EXPECT_EQ(slider->GetComponent<EnergyRecover>(), nullptr);
    const float closedAt = BattleSession::curEnergy();
    const float width = slider->forgroundTrans->sizeDelta().x;
    Frames(60);
    EXPECT_EQ(BattleSession::curEnergy(), closedAt);
    // A closed bar no longer listens.
    BattleSession::setCurEnergy(300);
    EXPECT_EQ(slider->forgroundTrans->sizeDelta().x, width);
}

}  // namespace
