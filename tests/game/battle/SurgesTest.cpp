#include <gtest/gtest.h>

#include <vector>

#include "game/battle/EnergyRecover.h"
#include "game/battle/EnergySurge.h"
#include "game/battle/TargetTimeSurge.h"
#include "game/layout/MainGameObject.h"
#include "tests/game/battle/FieldFixture.h"

namespace {

class SurgesTest : public FieldFixture {
protected:
    // Frames of 1/20 s, so every phase boundary falls between two checks.
    void RunTo(double seconds) {
        while (clock + 1e-6 < seconds) {
            Frame(kStep);
            clock += kStep;
        }
    }
    static size_t Surges() { return MainGameObject::GetObject()->GetComponents<TargetTimeSurge>().size(); }

    static constexpr double kStep = 0.05;
    double clock = 0;
};

struct Expected {
    double at;
    float timeScale;
};

// Each surge restores what it found; while two overlap, the later one's write decides.
TEST_F(SurgesTest, OverlappingClocksWriteTheScalesTheirCapturedValuesGive) {
    struct Case {
        const char* name;
        float second;
        double secondAt;
        std::vector<Expected> expected;
    };
    const Case cases[] = {
        {"good, then good 1 s later",
         0.5f,
         1,
         {{0.1, 0.8f}, {0.3, 0.5f}, {5.2, 0.5f}, {5.6, 1}, {6.2, 1}, {6.6, 0.5f}, {8, 0.5f}}},
        {"bad during good",
         1.5f,
         2,
         {{0.3, 0.5f}, {2.1, 0.9f}, {2.3, 1.5f}, {5.35, 0.7f}, {5.6, 1}, {7.2, 1}, {7.35, 1.1f}, {8, 0.5f}}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        TargetTime::Reset();
        clock = 0;
        TargetTimeSurge::Create(MainGameObject::GetObject())->Init(0.5f);
        bool secondStarted = false;
        for (const Expected& point : each.expected) {
            if (!secondStarted && point.at > each.secondAt) {
                RunTo(each.secondAt);
                TargetTimeSurge::Create(MainGameObject::GetObject())->Init(each.second);
                secondStarted = true;
            }
            RunTo(point.at);
            EXPECT_NEAR(TargetTime::timeScale, point.timeScale, 0.011f) << "at " << point.at;
        }
        EXPECT_EQ(Surges(), 0u);
    }
}

TEST_F(SurgesTest, APausedGameFreezesASurgeAndANewBattleEndsLeftoverOnes) {
    TargetTimeSurge::Create(MainGameObject::GetObject())->Init(1.5f);
    RunTo(1);
    EXPECT_FLOAT_EQ(TargetTime::timeScale, 1.5f);
    rt::Time::setTimeScale(0);
    Frames(600);
    rt::Time::setTimeScale(1);
    EXPECT_EQ(Surges(), 1u);
    EXPECT_FLOAT_EQ(TargetTime::timeScale, 1.5f);
    BattleSession::Init(std::make_shared<SpawnData>());
    EXPECT_EQ(TargetTime::timeScale, 1);
    Frame();
    EXPECT_EQ(Surges(), 0u);
    RunTo(10);
    EXPECT_EQ(TargetTime::timeScale, 1);
}

TEST_F(SurgesTest, ACandyGivesItsFiftyOverAQuarterSecondAndTheMaximumStopsAtFiveHundred) {
    struct Case {
        float max;
        float cur;
        double frame;
        float expectedMax;
        float expectedCur;
    };
    const Case cases[] = {
        {300, 100, 0.05, 350, 150},
        {480, 480, 0.05, 500, 530},
        // Frames that overshoot the quarter second give only what is left.
        {300, 0, 0.1, 350, 50},
        {300, 0, 0.3, 350, 50},
    };
    for (const Case& each : cases) {
        BattleSession::setMaxEnergy(each.max);
        BattleSession::setCurEnergy(each.cur);
        EnergySurge::Create(MainGameObject::GetObject())->Init(50);
        Frame(each.frame);
        if (each.frame < 0.25) {
            EXPECT_LT(BattleSession::curEnergy(), each.expectedCur);
        }
        Frames(6, each.frame);
        EXPECT_NEAR(BattleSession::maxEnergy(), each.expectedMax, 1e-3f) << each.max << " " << each.frame;
        EXPECT_NEAR(BattleSession::curEnergy(), each.expectedCur, 1e-3f) << each.cur << " " << each.frame;
        EXPECT_TRUE(MainGameObject::GetObject()->GetComponents<EnergySurge>().empty());
    }
}

TEST_F(SurgesTest, RecoveryRefillsAnEmptyBarInThirtySecondsAndBringsAnOverflowDown) {
    EnergyRecover* recover = EnergyRecover::Create(rt::GameObject::Create("EnergyBar"));
    BattleSession::setMaxEnergy(300);
    BattleSession::setCurEnergy(0);
    int changes = 0;
    auto listener = BattleSession::onEnergyChanged.AddListener([&changes] { ++changes; });
    Seconds(15);
    EXPECT_NEAR(BattleSession::curEnergy(), 150, 0.5f);
    EXPECT_EQ(changes, 15 * 60);
    rt::Time::setTimeScale(0);
    Frames(60);
    EXPECT_NEAR(BattleSession::curEnergy(), 150, 0.5f);
    rt::Time::setTimeScale(1);
    Seconds(16);
    EXPECT_EQ(BattleSession::curEnergy(), 300);
    changes = 0;
    Frames(10);
    EXPECT_EQ(changes, 0);
    BattleSession::setCurEnergy(350);
    Frame();
    EXPECT_EQ(BattleSession::curEnergy(), 300);
    BattleSession::onEnergyChanged.RemoveListener(listener);
    recover->Recycle();
}

}  // namespace
