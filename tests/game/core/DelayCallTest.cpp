#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <vector>

#include "game/core/DelayCall.h"
#include "runtime/core/Engine.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Log.h"
#include "runtime/core/Time.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Asks for its call from inside Update, as the game does.
class Requester : public rt::Component {
public:
    std::function<void()> request;
    void Update() override {
        if (request) std::exchange(request, nullptr)();
    }
};

class Target : public rt::Component {
public:
    std::vector<long long> calledAt;
    void Hit() { calledAt.push_back(rt::Time::frameCount()); }
};

class DelayCallTest : public ::testing::Test {
protected:
    void Frame(double dt = 1.0 / 60) {
        engine.manualClock()->Advance(dt);
        engine.Step();
    }
    // Runs frames until frame `last`; returns the frames in which the callback ran.
    std::vector<long long> RunUntil(long long last, double dt = 1.0 / 60) {
        while (rt::Time::frameCount() < last) Frame(dt);
        return target->calledAt;
    }
    void RequestInFrameOne(std::function<void()> request, double dt = 1.0 / 60) {
        requester->request = std::move(request);
        Frame(dt);
        ASSERT_EQ(rt::Time::frameCount(), 1);
    }
    int Carriers() const {
        int count = 0;
        for (rt::GameObject* root : engine.RootObjects()) count += root->name() == "DelayCall";
        return count;
    }

    rt::Engine engine;
    Requester* requester = rt::GameObject::Create("Requester")->AddComponent<Requester>();
    Target* target = rt::GameObject::Create("Target")->AddComponent<Target>();
};

TEST_F(DelayCallTest, ZeroOrLessRunsBeforeReturning) {
    int ran = 0;
    auto count = [&ran] { ++ran; };
    DelayCall::AfterFrames(count, 0);
    DelayCall::AfterFrames(count, -3);
    DelayCall::AfterSeconds(count, 0.0f);
    DelayCall::AfterSeconds(count, -0.5f);
    EXPECT_EQ(ran, 4);
    EXPECT_EQ(Carriers(), 0);
}

TEST_F(DelayCallTest, FramesCountFromTheNextUpdate) {
    struct Case {
        int frames;
        long long expected;  // asked in frame 1
    };
    for (Case c : {Case{1, 3}, Case{2, 4}, Case{5, 7}}) {
        target->calledAt.clear();
        long long asked = rt::Time::frameCount() + 1;
        requester->request = [this, c] { DelayCall::AfterFrames({target, &Target::Hit}, c.frames); };
        std::vector<long long> calls = RunUntil(asked + c.frames + 3);
        EXPECT_THAT(calls, ElementsAre(asked + c.expected - 1)) << c.frames << " frames";
        EXPECT_EQ(Carriers(), 0);
    }
}

TEST_F(DelayCallTest, SecondsAreRealTimeFromTheCarriersFirstUpdate) {
    rt::Time::setTimeScale(0);
    // Steps of 0.25 s keep real time exact in single precision.
    RequestInFrameOne([this] { DelayCall::AfterSeconds({target, &Target::Hit}, 1.0f); }, 0.25);
    // The carrier starts in frame 2; four steps later is frame 6.
    EXPECT_THAT(RunUntil(9, 0.25), ElementsAre(6));
    EXPECT_EQ(Carriers(), 0);
}

TEST_F(DelayCallTest, ALongFrameCountsInFull) {
    RequestInFrameOne([this] { DelayCall::AfterSeconds({target, &Target::Hit}, 1.5f); });
    Frame(0.1);  // the carrier starts
    Frame(5.0);  // real time is not capped like the frame's delta
    EXPECT_THAT(target->calledAt, ElementsAre(3));
}

TEST_F(DelayCallTest, ADestroyedTargetIsDroppedAndARecycledOneStillCalled) {
    Target* parked = rt::GameObject::Create("Parked")->AddComponent<Target>();
    RequestInFrameOne([&] {
        DelayCall::AfterFrames({target, &Target::Hit}, 1);
        DelayCall::AfterFrames({parked, &Target::Hit}, 1);
    });
    rt::Destroy(target->gameObject());
    parked->gameObject()->SetActive(false);
    Frame();
    Frame();
    Frame();  // beyond the end of frame 1 the destroyed target's memory is gone
    EXPECT_THAT(parked->calledAt, ElementsAre(3));
    EXPECT_EQ(Carriers(), 0);
}

TEST_F(DelayCallTest, AThrowingCallbackIsLoggedAndRunsOnce) {
    rt::Log::Capture log;
    int ran = 0;
    RequestInFrameOne([&ran] {
        DelayCall::AfterFrames(
            [&ran] {
                ++ran;
                throw std::runtime_error("boom");
            },
            1);
    });
    for (int i = 0; i < 4; ++i) Frame();
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(log.Contains(rt::LogLevel::Error, "boom"));
    EXPECT_EQ(Carriers(), 0);
}

TEST_F(DelayCallTest, TheUntypedCallCountsFramesForAnIntAndSecondsForAFloat) {
    rt::Time::setTimeScale(0);
    Target* timed = rt::GameObject::Create("Timed")->AddComponent<Target>();
    RequestInFrameOne(
        [&] {
            DelayCall::Call({target, &Target::Hit}, 1);
            DelayCall::Call({timed, &Target::Hit}, 1.0f);
        },
        0.25);
    RunUntil(9, 0.25);
    EXPECT_THAT(target->calledAt, ElementsAre(3));
    EXPECT_THAT(timed->calledAt, ElementsAre(6));
}

TEST_F(DelayCallTest, TheCarrierIsAnObjectAtTheRoot) {
    RequestInFrameOne([this] { DelayCall::AfterFrames({target, &Target::Hit}, 2); });
    EXPECT_EQ(Carriers(), 1);
    EXPECT_THAT(target->calledAt, IsEmpty());
}

}  // namespace
