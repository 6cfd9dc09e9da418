#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/battle/BattleSession.h"
#include "runtime/core/Engine.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Log.h"
#include "tests/game/battle/RatedLevel.h"

namespace {

// Counts the raises of one of the session's events while the test runs.
class Counter {
public:
    explicit Counter(SimpleEvent& event) : _event(event), _listener(event.AddListener([this] { ++count; })) {}
    ~Counter() { _event.RemoveListener(_listener); }
    int count = 0;

private:
    SimpleEvent& _event;
    SimpleEvent::Listener _listener;
};

template <class T>
T* Make(const char* name) {
    return rt::GameObject::Create(name)->AddComponent<T>();
}

// An ice block: recycling it also recycles the item it still holds.
class Holder : public TargetRoot {
public:
    TargetRoot* item = nullptr;
    void Recycle() override {
        TargetRoot::Recycle();
        if (item) item->Recycle();
    }
};

// A faulty target whose Recycle never raises its recycle event.
class Stuck : public TargetRoot {
public:
    int recycled = 0;
    void Recycle() override { ++recycled; }
};

class Plain : public MonoRoot {};

class BattleSessionTest : public ::testing::Test {
protected:
    void SetUp() override { BattleSession::Init(RatedLevel(3, 5, 10, 15)); }
    void TearDown() override {
        BattleSession::targets.clear();
        BattleSession::lollipops.clear();
        BattleSession::spawnData.reset();
    }
    rt::Engine engine;
};

TEST_F(BattleSessionTest, InitResetsEveryValueThroughItsSetter) {
    BattleSession::Over();
    BattleSession::Pause();
    BattleSession::setScore(12);
    BattleSession::setMaxEnergy(420);
    BattleSession::setCurEnergy(17);
    Counter energy(BattleSession::onEnergyChanged), score(BattleSession::onScoreChanged),
        getRate(BattleSession::onGetRate);
    auto level = RatedLevel(3, 5, 10, 15);
    BattleSession::Init(level);
    EXPECT_EQ(BattleSession::spawnData, level);
    EXPECT_FALSE(BattleSession::over);
    EXPECT_FALSE(BattleSession::pause);
    EXPECT_EQ(BattleSession::maxEnergy(), 300);
    EXPECT_EQ(BattleSession::curEnergy(), 300);
    EXPECT_EQ(BattleSession::rate(), 0);
    EXPECT_EQ(BattleSession::score(), 0);
    EXPECT_EQ(energy.count, 2);
    EXPECT_EQ(score.count, 1);
    EXPECT_EQ(getRate.count, 0);
}

TEST_F(BattleSessionTest, AFirstThresholdOfZeroGivesOneStarAtOnce) {
    Counter getRate(BattleSession::onGetRate);
    BattleSession::Init(RatedLevel(3, 0, 4, 8));
    EXPECT_EQ(BattleSession::rate(), 1);
    EXPECT_EQ(getRate.count, 1);
}

TEST_F(BattleSessionTest, EnergyIsClampedAndEveryWriteIsHeard) {
    Counter energy(BattleSession::onEnergyChanged);
    BattleSession::setCurEnergy(-3);
    EXPECT_EQ(BattleSession::curEnergy(), 0);
    EXPECT_EQ(energy.count, 1);
    BattleSession::setMaxEnergy(530);
    EXPECT_EQ(BattleSession::maxEnergy(), 500);
    BattleSession::setCurEnergy(540);  // no upper clamp on the current value
    EXPECT_EQ(BattleSession::curEnergy(), 540);
    EXPECT_EQ(energy.count, 3);
}

TEST_F(BattleSessionTest, OnlyARiseOfTheRateIsAnnounced) {
    Counter getRate(BattleSession::onGetRate);
    BattleSession::setRate(2);
    BattleSession::setRate(2);
    EXPECT_EQ(getRate.count, 1);
    BattleSession::setRate(1);
    EXPECT_EQ(BattleSession::rate(), 1);
    EXPECT_EQ(getRate.count, 1);
}

TEST_F(BattleSessionTest, TheScoreSetsTheRateAndTheCurrentBand) {
    struct Band {
        int score, rate, current, target;
    };
    const Band bands[] = {{0, 0, 0, 5},  {4, 0, 4, 5},  {5, 1, 0, 5}, {9, 1, 4, 5},
                          {12, 2, 2, 5}, {15, 3, 5, 5}, {17, 3, 7, 5}};
    for (const Band& band : bands) {
        BattleSession::Init(RatedLevel(3, 5, 10, 15));
        BattleSession::setScore(band.score);
        EXPECT_EQ(BattleSession::rate(), band.rate) << band.score;
        EXPECT_EQ(BattleSession::GetCurrentScore(), band.current) << band.score;
        EXPECT_EQ(BattleSession::GetCurrentTarget(), band.target) << band.score;
    }
}

TEST_F(BattleSessionTest, PassingTwoThresholdsAtOnceIsOneAnnouncement) {
    Counter score(BattleSession::onScoreChanged), getRate(BattleSession::onGetRate);
    BattleSession::setScore(11);
    EXPECT_EQ(BattleSession::rate(), 2);
    EXPECT_EQ(score.count, 1);
    EXPECT_EQ(getRate.count, 1);
    // The rate is derived upward only.
    BattleSession::setScore(1);
    EXPECT_EQ(BattleSession::rate(), 2);
}

TEST_F(BattleSessionTest, ARateOutsideTheBandsIsLoggedAndAnswered) {
    BattleSession::setScore(7);
    BattleSession::setRate(4);
    rt::Log::Capture log;
    EXPECT_EQ(BattleSession::GetCurrentScore(), 7);
    EXPECT_EQ(BattleSession::GetCurrentTarget(), 15);
    EXPECT_EQ(log.Count(rt::LogLevel::Error), 2u);
    EXPECT_TRUE(log.Contains(rt::LogLevel::Error, "rate 4"));
}

TEST_F(BattleSessionTest, AfterOverTheScoreStaysUntilTheNextInit) {
    auto* star = Make<Star>("Star");
    BattleSession::AddScore(star);
    BattleSession::AddScore(star);
    EXPECT_EQ(BattleSession::score(), 2);
    BattleSession::Over();
    Counter score(BattleSession::onScoreChanged), getRate(BattleSession::onGetRate);
    BattleSession::AddScore(star);
    BattleSession::setScore(14);
    EXPECT_EQ(BattleSession::score(), 2);
    EXPECT_EQ(BattleSession::rate(), 0);
    EXPECT_EQ(score.count, 0);
    EXPECT_EQ(getRate.count, 0);
    BattleSession::Init(RatedLevel(3, 5, 10, 15));
    BattleSession::AddScore(star);
    EXPECT_EQ(BattleSession::score(), 1);
}

TEST_F(BattleSessionTest, TimerAndOperationsRaiseTheirEvents) {
    Counter timer(BattleSession::onTimerChanged), begin(BattleSession::onBegin), win(BattleSession::onWin),
        lose(BattleSession::onLose);
    BattleSession::setTimer(30);
    BattleSession::setTimer(30);
    EXPECT_EQ(BattleSession::timer(), 30);
    BattleSession::Begin();
    BattleSession::Win();
    BattleSession::Lose();
    BattleSession::Lose();
    EXPECT_EQ(timer.count, 2);
    EXPECT_EQ(begin.count, 1);
    EXPECT_EQ(win.count, 1);
    EXPECT_EQ(lose.count, 2);
    BattleSession::Pause();
    EXPECT_TRUE(BattleSession::pause);
    BattleSession::Resume();
    EXPECT_FALSE(BattleSession::pause);
}

TEST_F(BattleSessionTest, ObjectsAreListedUntilTheyAreRecycled) {
    auto* star = Make<Star>("Star");
    auto* other = Make<TargetRoot>("Candy");
    auto* lollipop = Make<Lollipop>("Lollipop");
    BattleSession::OnCreateObject(star);
    BattleSession::OnCreateObject(lollipop);
    BattleSession::OnCreateObject(other);
    ASSERT_EQ(BattleSession::targets.size(), 2u);
    EXPECT_EQ(BattleSession::targets[0], star);
    EXPECT_EQ(BattleSession::targets[1], other);
    ASSERT_EQ(BattleSession::lollipops.size(), 1u);

    star->Recycle();
    ASSERT_EQ(BattleSession::targets.size(), 1u);
    EXPECT_EQ(BattleSession::targets[0], other);
    lollipop->Recycle();
    EXPECT_TRUE(BattleSession::lollipops.empty());
    // Removing what is not listed does nothing.
    BattleSession::OnRecycleObject(star);
    EXPECT_EQ(BattleSession::targets.size(), 1u);
}

TEST_F(BattleSessionTest, AnObjectThatIsNeitherIsLoggedAndNotListed) {
    auto* plain = Make<Plain>("Plain");
    rt::Log::Capture log;
    BattleSession::OnCreateObject(plain);
    EXPECT_TRUE(BattleSession::targets.empty());
    EXPECT_TRUE(BattleSession::lollipops.empty());
    EXPECT_EQ(plain->onRecycle.listenerCount(), 1);
    plain->Recycle();
    EXPECT_EQ(log.Count(rt::LogLevel::Error), 2u);
    EXPECT_TRUE(log.Contains(rt::LogLevel::Error, "Plain"));
}

TEST_F(BattleSessionTest, RecycleObjectsEmptiesBothListsAndNeverHangs) {
    auto* holder = Make<Holder>("Ice");
    auto* item = Make<TargetRoot>("Item");
    holder->item = item;
    auto* stuck = Make<Stuck>("Stuck");
    auto* gone = Make<TargetRoot>("Gone");
    auto* first = Make<Lollipop>("Lollipop");
    auto* second = Make<Lollipop>("Lollipop");
    for (MonoRoot* object : std::initializer_list<MonoRoot*>{holder, item, stuck, gone, first, second})
        BattleSession::OnCreateObject(object);
    rt::Destroy(gone->gameObject());

    BattleSession::RecycleObjects();
    EXPECT_TRUE(BattleSession::targets.empty());
    EXPECT_TRUE(BattleSession::lollipops.empty());
    EXPECT_EQ(stuck->recycled, 1);
    EXPECT_FALSE(item->gameObject()->activeSelf());
    EXPECT_FALSE(second->gameObject()->activeSelf());
}

}  // namespace
