/*
 * Gives tween tests an engine whose clock moves by hand and a log of what each recorded tween
 * does. Recorder() adds a RecordingFloat to the shared tween object; its listeners log progress
 * and its SetFloat override logs writes, all into one list, so their order can be compared.
 * Frame() advances the clock before it steps the engine, or the step would see no new time.
 */
#pragma once
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "game/tween/EaseFloat.h"
#include "game/tween/EaseRoot.h"
#include "game/tween/EaseUtil.h"
#include "runtime/core/Engine.h"
#include "runtime/core/GameObject.h"

// What a number tween did, in order: its progress events, its writes and its ends.
struct TweenStep {
    enum Kind { kForward, kBackward, kWrite, kFinish } kind;
    float value = 0;
};

// FloatEq accepts a difference of up to four float steps, so rounding in an expected product does
// no harm. A finish carries no value and matches the default 0.
inline ::testing::Matcher<TweenStep> StepIs(TweenStep::Kind kind, float value = 0) {
    return ::testing::AllOf(::testing::Field(&TweenStep::kind, kind),
                            ::testing::Field(&TweenStep::value, ::testing::FloatEq(value)));
}
inline ::testing::Matcher<TweenStep> Forward(float t) { return StepIs(TweenStep::kForward, t); }
inline ::testing::Matcher<TweenStep> Backward(float t) { return StepIs(TweenStep::kBackward, t); }
inline ::testing::Matcher<TweenStep> Wrote(float value) { return StepIs(TweenStep::kWrite, value); }
inline ::testing::Matcher<TweenStep> Finished() { return StepIs(TweenStep::kFinish); }

// A number tween that writes into the log instead of a target.
class RecordingFloat : public EaseFloat {
public:
    // Not owned. It must be set before the first write, as SetFloat uses it unchecked; Recorder()
    // does so right after adding the component.
    std::vector<TweenStep>* log = nullptr;
    void SetFloat(float f) override { log->push_back({TweenStep::kWrite, f}); }
};

class TweenTest : public ::testing::Test {
protected:
    void Frame(double seconds = 1.0 / 60) {
        engine.manualClock()->Advance(seconds);
        engine.Step();
    }
    void Frames(int count, double seconds) {
        for (int i = 0; i < count; ++i) Frame(seconds);
    }

    // Logs progress events and writes; every pass's end too, when asked.
    RecordingFloat* Recorder(std::vector<TweenStep>* into = nullptr) {
        std::vector<TweenStep>* steps = into ? into : &log;
        auto* ease = EaseUtil::Add<RecordingFloat>();
        ease->log = steps;
        // Holds the list's address, so a list passed in has to live as long as the player does.
        ease->onTransitionForward.AddListener([steps](float t) {
            steps->push_back({TweenStep::kForward, t});
        });
        ease->onTransitionBackward.AddListener([steps](float t) {
            steps->push_back({TweenStep::kBackward, t});
        });
        return ease;
    }
    // Appends to the fixture's own log, even for a player that records into another list.
    EaseRoot::Callback LogFinish() {
        return SimpleEvent::Listener([this] { log.push_back({TweenStep::kFinish}); });
    }

    // Counts by the base type, so tweens of other kinds on the shared object are included.
    static size_t Players() { return EaseUtil::GetObject()->GetComponents<EaseRoot>().size(); }

    rt::Engine engine;
    std::vector<TweenStep> log;
};
