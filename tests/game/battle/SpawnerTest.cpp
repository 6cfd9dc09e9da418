#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <vector>

#include "game/battle/Candy.h"
#include "game/battle/GoodClock.h"
#include "game/battle/Ice.h"
#include "game/battle/PhysicalRoll.h"
#include "game/battle/SimpleRoll.h"
#include "game/battle/SpawnConfig.h"
#include "game/battle/SpawnDepth.h"
#include "game/battle/SpawnRect.h"
#include "game/battle/Spawner.h"
#include "game/battle/Star.h"
#include "game/layout/MainCanvas.h"
#include "tests/game/battle/FieldFixture.h"

namespace {

std::shared_ptr<const SpawnData> FixtureLevel(const char* name) {
    std::ifstream in(std::string(SB_FIXTURES_DIR "/game/field/") + name + ".json");
    std::stringstream text;
    text << in.rdbuf();
    return std::make_shared<SpawnData>(*SpawnConfig::Deserialize(text.str()));
}

class SpawnerTest : public FieldFixture {
protected:
    void TearDown() override {
        if (Spawner* spawner = Spawner::GetInstance()) spawner->Recycle();
        FieldFixture::TearDown();
    }
    Spawner* Start(std::shared_ptr<const SpawnData> level) {
        BattleSession::Init(level);
        Spawner* spawner = Spawner::Create();
        spawner->Init(level);
        return spawner;
    }
    static std::vector<TargetRoot*> Targets() {
        std::vector<TargetRoot*> live;
        for (const auto& target : BattleSession::targets) live.push_back(target.get());
        return live;
    }
};

TEST_F(SpawnerTest, AFixtureLevelComesInOnScheduleAtTheSpawnLine) {
    Spawner* spawner = Start(FixtureLevel("Schedule"));
    int ticks = 0;
    spawner->onTimerChanged.AddListener([&ticks] { ++ticks; });
    EXPECT_FALSE(spawner->Finished());
    Frame();
    // Times 0 and 0 come out in the first frame, at the right edge, each at its height.
    std::vector<TargetRoot*> first = Targets();
    ASSERT_EQ(first.size(), 2u);
    const float right = SpawnRect::GetInstance()->GetRight();
    // One world unit past the screen's right edge (5 at this aspect), inside the recycle rectangle.
    EXPECT_NEAR(right, 6.11f, 0.01f);
    EXPECT_NE(dynamic_cast<Star*>(first[0]), nullptr);
    EXPECT_NE(dynamic_cast<Candy*>(first[1]), nullptr);
    EXPECT_NEAR(Position(first[0]).x, right, 0.05f);
    EXPECT_FLOAT_EQ(Position(first[0]).y, 1);
    EXPECT_FLOAT_EQ(Position(first[1]).y, -1);
    EXPECT_NEAR(first[1]->transform()->position().z - first[0]->transform()->position().z, -0.001f, 1e-5f);
    EXPECT_FALSE(first[0]->leftSpawn);
    EXPECT_NE(first[0]->simpleRoll, nullptr);

    // A clock's slow-down does not delay spawning; the last entry is due before its predecessor, so
    // both come out in the frame that reaches 0.5 s.
    TargetTime::timeScale = 0.5f;
    Frames(28);
    EXPECT_EQ(Targets().size(), 2u);
    Frame();
    ASSERT_EQ(Targets().size(), 5u);
    // The block's item is listed before the block.
    auto* ice = dynamic_cast<Ice*>(Targets()[3]);
    ASSERT_NE(ice, nullptr);
    EXPECT_EQ(ice->item.get(), Targets()[2]);
    EXPECT_EQ(ice->type, TargetType::Star);
    EXPECT_NE(ice->physicalRoll, nullptr);
    EXPECT_EQ(ice->simpleRoll, nullptr);
    EXPECT_NE(dynamic_cast<Star*>(ice->item.get()), nullptr);
    EXPECT_NE(dynamic_cast<GoodClock*>(Targets()[4]), nullptr);
    EXPECT_FLOAT_EQ(Position(Targets()[4]).y, -3);
    EXPECT_TRUE(spawner->Finished());
    EXPECT_EQ(ticks, 30);
    Frames(10);
    EXPECT_EQ(ticks, 30);

    // The star moves left at half its slow speed of 1 under the clock, spinning 50 to 75 degrees a second.
    const float before = Position(first[0]).x;
    Seconds(1);
    EXPECT_NEAR(before - Position(first[0]).x, 0.5f, 0.02f);
    EXPECT_NEAR(first[0]->simpleRoll->forwardSpeed, 1, 1e-6f);
    EXPECT_NEAR(first[1]->simpleRoll->forwardSpeed, 2, 1e-6f);
    const float spin = std::abs(first[0]->simpleRoll->rotateSpeed);
    EXPECT_GE(spin, 50);
    EXPECT_LE(spin, 75);
}

// Every target of the level rolls in from the spawn line and meets a lollipop held in the middle.
TEST_F(SpawnerTest, ALevelsTargetsRollAcrossTheFieldIntoALollipopAndTakeEffect) {
    Start(FixtureLevel("Parade"));
    BattleSession::setCurEnergy(100);
    Lollipop* lollipop = DropLollipop({0, 0}, {0, 0});
    lollipop->rigid->setGravityScale(0);
    int rateRises = 0;
    auto listener = BattleSession::onGetRate.AddListener([&rateRises] { ++rateRises; });
    // Six units to travel at 1 a second for the stars, at 2 for the candy that comes out last.
    Seconds(5);
    EXPECT_EQ(BattleSession::score(), 0);
    EXPECT_EQ(BattleSession::curEnergy(), 100);
    Seconds(1);
    EXPECT_EQ(BattleSession::score(), 1);
    EXPECT_NEAR(BattleSession::curEnergy(), 150, 1e-3f);
    Seconds(2.5);
    EXPECT_EQ(BattleSession::score(), 3);
    EXPECT_EQ(BattleSession::rate(), 2);
    EXPECT_EQ(rateRises, 2);
    EXPECT_TRUE(BattleSession::targets.empty());
    EXPECT_TRUE(Spawner::GetInstance()->Finished());
    BattleSession::onGetRate.RemoveListener(listener);
}

TEST_F(SpawnerTest, NeitherAPauseNorAStoppedGameAdvancesTheClock) {
    Spawner* spawner = Start(FixtureLevel("Schedule"));
    spawner->Pause();
    Frames(60);
    EXPECT_EQ(spawner->timer, 0);
    EXPECT_TRUE(Targets().empty());
    spawner->Resume();
    rt::Time::setTimeScale(0);
    Frames(60);
    EXPECT_EQ(spawner->timer, 0);
    EXPECT_EQ(Targets().size(), 2u);
    rt::Time::setTimeScale(1);
    Frames(10);
    EXPECT_NEAR(spawner->timer, 10.0f / 60, 1e-4f);
}

TEST_F(SpawnerTest, AMalformedLevelStopsAtItsShortestListAndSkipsWhatCannotBeMade) {
    auto level = std::make_shared<SpawnData>();
    level->index = 7;
    level->types = {TargetType::Ice, TargetType::Ice, TargetType::Star, TargetType::Candy};
    level->ices = {false, true, false};
    level->ys = {0, 1, 2, 3};
    level->times = {0, 0, 0, 0};
    Spawner* spawner = Start(level);
    EXPECT_EQ(log.Count(rt::LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains(rt::LogLevel::Error, "level 7 has lists of different lengths"));
    Frames(5);
    EXPECT_TRUE(spawner->Finished());
    // The plain Ice is skipped with its own error; the iced Ice is an empty block; the candy never comes.
    ASSERT_EQ(Targets().size(), 2u);
    auto* empty = dynamic_cast<Ice*>(Targets()[0]);
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->ejected);
    EXPECT_NE(dynamic_cast<Star*>(Targets()[1]), nullptr);
    EXPECT_EQ(log.Count(rt::LogLevel::Error), 3u);
    log.Clear();

    // A level with no targets, or none at all, is finished from the start.
    spawner->Recycle();
    Spawner* none = Spawner::Create();
    none->Init(nullptr);
    EXPECT_TRUE(none->Finished());
    Frames(3);
    EXPECT_EQ(Targets().size(), 2u);
}

TEST_F(SpawnerTest, DepthsRunInACycleOfAHundredThatTheNextBattleContinues) {
    SpawnDepth depth;
    for (int i = 1; i <= 99; ++i) EXPECT_NEAR(depth.GetDepth(), -0.001f * static_cast<float>(i), 1e-5f) << i;
    EXPECT_EQ(depth.GetDepth(), 0);
    EXPECT_NEAR(depth.GetDepth(), -0.001f, 1e-6f);

    Start(FixtureLevel("Schedule"));
    Seconds(1);
    const float last = Targets().back()->transform()->position().z;
    Spawner::GetInstance()->Recycle();
    BattleSession::RecycleObjects();
    Frame();
    Start(FixtureLevel("Schedule"));
    Frame();
    const float next = Targets().front()->transform()->position().z;
    EXPECT_TRUE(std::abs(next - (last - 0.001f)) < 1e-5f || (next == 0 && last < -0.098f))
        << last << " " << next;
}

TEST_F(SpawnerTest, TheSpawnLineFollowsTheScreenAndAParkedRectangleKeepsItsEdges) {
    Spawner* spawner = Start(FixtureLevel("Schedule"));
    SpawnRect* rect = SpawnRect::GetInstance();
    const float reference = rect->GetRight();
    // 9:19.5: the canvas follows the width and shrinks.
    rt::Screen::SetSize(540, 1170);
    Frames(3);
    EXPECT_LT(rect->GetRight(), reference);
    EXPECT_GT(rect->GetRight(), MainCanvas::GetWorldWidth() / 2 + 0.8f);
    spawner->Recycle();
    const float parked = rect->GetRight();
    rt::Screen::SetSize(720, 960);
    Frames(3);
    EXPECT_EQ(rect->GetRight(), parked);
    // Handed out again, it measures at once.
    SpawnRect* again = SpawnRect::Create();
    EXPECT_EQ(again, rect);
    EXPECT_GT(again->GetRight(), MainCanvas::GetWorldWidth() / 2 + 0.8f);
    EXPECT_GT(again->GetRight(), parked);
    again->Recycle();
    rt::Screen::SetSize(540, 960);
}

}  // namespace
