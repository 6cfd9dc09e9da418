/*
 * Runs number tweens on a clock stepped by hand and compares the exact order of progress events,
 * writes and finish calls they log. Recorder() makes a player whose steps land in a log; starting
 * a pass logs the begin value at once, and each later Frame may add a step. Frame lengths are
 * picked against the duration, so the frame in which a pass must end is known. The player count
 * then tells whether the component was removed or kept.
 */
#include <stdexcept>
#include <vector>

#include "game/tween/Ease.h"
#include "runtime/core/Log.h"
#include "runtime/core/Time.h"
#include "tests/game/tween/TweenFixture.h"

namespace {

using ::testing::ElementsAre;

TEST_F(TweenTest, APassWritesEveryFramesEasedValueThenEndsExactlyInTheSameFrame) {
    struct Case {
        bool forward;
        EaseType curve;
        std::vector<float> expectedWrites;
    };
    // 0.25 s in frames of 0.1 s: f = 0.4, 0.8, 1.2. A backward pass runs end to begin with the same
    // curve shape, so QuadIn starts slowly both ways.
    const Case cases[] = {
        {true, EaseType::QuadOut, {2, 2 + 4 * 0.64f, 2 + 4 * 0.96f, 6}},
        {false, EaseType::QuadIn, {6, 6 - 4 * 0.16f, 6 - 4 * 0.64f, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.forward ? "forward" : "backward");
        // Both cases share the fixture's log, so the first pass's entries have to go before the
        // second is compared.
        log.clear();
        RecordingFloat* ease = Recorder();
        ease->duration = 0.25f;
        ease->begin = 2;
        ease->end = 6;
        ease->func = Ease::GetFunc(c.curve);
        const TweenStep::Kind progress = c.forward ? TweenStep::kForward : TweenStep::kBackward;
        // Builds the log of the start step plus the given number of frames, each an event followed
        // by a write. The event carries the eased fraction, not the raw one: QuadOut at 0.4 gives
        // 1 - 0.6 * 0.6 = 0.64, and the write is 2 + 4 * 0.64 = 4.56.
        auto expectedLog = [&](size_t frames) {
            std::vector<::testing::Matcher<TweenStep>> steps;
            const float eased[] = {0, Ease::GetFunc(c.curve)(0.4f), Ease::GetFunc(c.curve)(0.8f), 1};
            for (size_t i = 0; i <= frames; ++i) {
                steps.push_back(StepIs(progress, eased[i]));
                steps.push_back(Wrote(c.expectedWrites[i]));
            }
            return steps;
        };

        if (c.forward) {
            ease->PlayForward(LogFinish());
        } else {
            ease->PlayBackward(LogFinish());
        }
        EXPECT_THAT(log, ::testing::ElementsAreArray(expectedLog(0))) << "the first value before any frame";
        Frames(2, 0.1);
        EXPECT_THAT(log, ::testing::ElementsAreArray(expectedLog(2)));
        EXPECT_EQ(Players(), 1u);

        Frame(0.1);
        // The third frame takes the timer to 0.3 s, past 0.25 s, so the last event, the last write
        // and the finish all belong to this one frame.
        auto last = expectedLog(3);
        last.push_back(Finished());
        EXPECT_THAT(log, ::testing::ElementsAreArray(last));
        // The matchers allow a few float steps of error; this line wants the identical float. The
        // finish is the last entry, so the write is the one before it.
        EXPECT_EQ(log[log.size() - 2].value, c.expectedWrites.back()) << "exactly the far value";
        EXPECT_EQ(Players(), 0u) << "removed at the end of its pass";
        Frame(0.1);
        EXPECT_EQ(log.size(), last.size());
    }
}

TEST_F(TweenTest, AZeroDurationWritesNothingOnAFrameOfNoTimeAndEndsOnTheNextFrame) {
    RecordingFloat* ease = Recorder();
    ease->Play(0, 2, 6, EaseType::Linear, LogFinish());
    ASSERT_THAT(log, ElementsAre(Forward(0), Wrote(2)));

    Frame(0);
    EXPECT_THAT(log, ElementsAre(Forward(0), Wrote(2))) << "0 s over 0 s is no number to write";
    EXPECT_TRUE(ease->IsPlaying());

    // Time above zero is already past a duration of 0, so one ordinary frame goes straight from 2
    // to 6.
    Frame(1.0 / 60);
    EXPECT_THAT(log, ElementsAre(Forward(0), Wrote(2), Forward(1), Wrote(6), Finished()));
    EXPECT_EQ(Players(), 0u);
}

TEST_F(TweenTest, FinishCallbacksStayThroughARestartAndRunOnceWhenThatPassEnds) {
    RecordingFloat* ease = Recorder();
    // Keeps the component after its pass, so the pointer can be played again below.
    ease->autoDestroy = false;
    int first = 0, second = 0;
    ease->Play(0.25f, 0, 1, EaseType::Linear, SimpleEvent::Listener([&] { ++first; }));
    Frame(0.1);
    // Restarts the running pass and adds a second listener beside the first. With the timer back
    // at 0, 0.1 s and 0.2 s fall short of 0.25 s and the third frame ends the pass.
    ease->PlayBackward(SimpleEvent::Listener([&] { ++second; }));
    EXPECT_EQ(ease->timer, 0);
    Frames(2, 0.1);
    EXPECT_EQ(first + second, 0) << "the restarted pass runs its full 0.25 s";
    Frame(0.1);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    EXPECT_FALSE(ease->IsPlaying());
    EXPECT_EQ(Players(), 1u) << "kept without autoDestroy";

    log.clear();
    // Passes no listener, so a higher count could only come from listeners left over from the
    // earlier passes.
    ease->PlayForward();
    Frames(3, 0.1);
    EXPECT_EQ(first + second, 2) << "callbacks are dropped once they ran";
    EXPECT_EQ(log.back().value, 1) << "and the kept player plays again";
}

TEST_F(TweenTest, PauseFreezesThePlayerAndUnpauseGoesOnFromTheSameTimer) {
    RecordingFloat* ease = Recorder();
    ease->Play(1, 0, 10, EaseType::Linear);
    Frame(0.25);
    ease->Pause();
    EXPECT_FALSE(ease->IsPlaying());
    const size_t before = log.size();
    // One second of paused time, as long as the entire pass: had it counted, the player would have
    // ended.
    Frames(4, 0.25);
    EXPECT_EQ(log.size(), before);
    EXPECT_FLOAT_EQ(ease->timer, 0.25f);

    ease->Unpause();
    EXPECT_TRUE(ease->IsPlaying());
    // The timer goes from 0.25 s to 0.5 s of 1 s, which is 5 on the way from 0 to 10.
    Frame(0.25);
    EXPECT_THAT(log.back(), Wrote(5));
}

TEST_F(TweenTest, AtTimeScaleZeroAScaledPlayerStandsStillAndAnUnscaledOneMoves) {
    std::vector<TweenStep> unscaledLog;
    RecordingFloat* scaled = Recorder();
    RecordingFloat* unscaled = Recorder(&unscaledLog);
    unscaled->unscale = true;
    scaled->Play(0.5f, 0, 1, EaseType::Linear, LogFinish());
    unscaled->Play(0.5f, 0, 1, EaseType::Linear);
    rt::Time::setTimeScale(0);

    Frames(3, 0.1);
    // Standing still does not mean silence: the start and each of the three frames log the same
    // begin value, four pairs in all. Only the timer stays put.
    EXPECT_THAT(log, ElementsAre(Forward(0), Wrote(0), Forward(0), Wrote(0), Forward(0), Wrote(0), Forward(0),
                                 Wrote(0)));
    EXPECT_EQ(scaled->timer, 0);
    EXPECT_THAT(unscaledLog.back(), Wrote(0.6f));

    // Brings the unscaled time to 0.6 s, past its 0.5 s, while the scaled player has not moved.
    Frames(3, 0.1);
    EXPECT_EQ(Players(), 1u) << "the unscaled one ended and went";
    EXPECT_TRUE(scaled->IsPlaying());
}

TEST_F(TweenTest, ProvidersAreAskedOnEveryStepAndTheOriginIsAdded) {
    RecordingFloat* ease = Recorder();
    float liveEnd = 100;
    ease->origin = 10;
    // Captures the variable by reference, so a change to it shows in the next step.
    ease->endFunc = [&] { return liveEnd; };
    ease->Play(1, 0, -1, EaseType::Linear);
    EXPECT_THAT(log.back(), Wrote(10));

    Frame(0.25);
    EXPECT_THAT(log.back(), Wrote(10 + 25));
    liveEnd = 20;
    ease->originFunc = [] { return 1.0f; };
    // Half way: 1 from originFunc plus 0.5 * 20 = 10. The frame before gave the stored origin 10
    // plus 0.25 * 100 = 25.
    Frame(0.25);
    EXPECT_THAT(log.back(), Wrote(1 + 10)) << "the stored end and origin are passed over";
    EXPECT_EQ(ease->GetEnd(), 20);
    EXPECT_EQ(ease->end, -1);
}

TEST_F(TweenTest, AThrowingFinishListenerStillEndsThePass) {
    rt::Log::Capture capture;
    RecordingFloat* ease = Recorder();
    ease->Play(0.1f, 0, 1, EaseType::Linear, SimpleEvent::Listener([] { throw std::runtime_error("boom"); }));
    // The exception must be caught within the step and logged; otherwise it would leave Frame()
    // and fail the test before the player count is checked.
    Frame(0.1);
    EXPECT_TRUE(capture.Contains(rt::LogLevel::Error, "boom"));
    EXPECT_EQ(Players(), 0u);
}

TEST_F(TweenTest, AProgressListenerThatRecyclesThePlayerOnItsLastStepStillFinishesIt) {
    RecordingFloat* ease = Recorder();
    // Recycles the player from inside its own last step, before the finish listeners have had
    // their turn. The finish must still come exactly once, and the component must still go.
    ease->onTransitionForward.AddListener([ease](float t) {
        if (t >= 1) ease->Recycle();
    });
    int finished = 0;
    ease->Play(0.2f, 0, 1, EaseType::Linear, SimpleEvent::Listener([&] { ++finished; }));
    Frame(0.1);
    EXPECT_EQ(finished, 0);
    Frame(0.1);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(Players(), 0u);
}

}  // namespace
