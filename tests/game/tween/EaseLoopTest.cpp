/*
 * Checks that EaseLoop replays one tween for a set number of extra passes, or without end when the
 * number is negative. The tests record the tween's progress and writes in a log and read the
 * passes back from it as letters and end values. A loop is created around a tween, started with
 * Play and then kept alive by that tween, so callers may drop their own reference. When the last
 * pass ends the loop finishes once and removes the tween.
 */
#include <memory>
#include <string>
#include <vector>

#include "game/tween/Ease.h"
#include "game/tween/EaseCanvas.h"
#include "game/tween/EaseLoop.h"
#include "tests/game/tween/TweenFixture.h"

namespace {

class EaseLoopTest : public TweenTest {
protected:
    // 0.25 s passes from 0 to 1 in frames of 0.1 s: three frames a pass.
    RecordingFloat* Tween() {
        RecordingFloat* ease = Recorder();
        ease->duration = 0.25f;
        ease->begin = 0;
        ease->end = 1;
        ease->func = Ease::GetFunc(EaseType::Linear);
        return ease;
    }
    // "F" or "B" per pass, from the progress events (each pass starts with progress 0).
    std::string Passes() const {
        std::string passes;
        for (const TweenStep& step : log)
            if (step.kind != TweenStep::kWrite && step.value == 0)
                passes += step.kind == TweenStep::kForward ? 'F' : 'B';
        return passes;
    }
    // Each pass's last write.
    std::vector<float> PassEnds() const {
        // A write is the last of its pass when the log stops there or when the next entry is 0,
        // the progress that opens the next pass. Within a pass the following progress is above 0.
        std::vector<float> ends;
        for (size_t i = 0; i < log.size(); ++i)
            if (log[i].kind == TweenStep::kWrite && (i + 1 == log.size() || log[i + 1].value == 0))
                ends.push_back(log[i].value);
        return ends;
    }
};

TEST_F(EaseLoopTest, PingPongTwicePlaysForwardBackwardForwardThenRemovesTheTweenAndFinishesOnce) {
    RecordingFloat* ease = Tween();
    int finished = 0;
    // The count is for repeats after the first pass, so 2 means three passes.
    std::shared_ptr<EaseLoop> loop = EaseLoop::Create(2, EaseLoop::Type::PingPong, ease);
    loop->Play(SimpleEvent::Listener([&] { ++finished; }));
    const std::weak_ptr<EaseLoop> watch = loop;
    // Only the weak reference is left in the test, so it expires as soon as nothing else holds the
    // loop.
    loop.reset();
    ASSERT_FALSE(watch.expired()) << "the running tween keeps its loop";
    // A reference that turns empty when the tween is destroyed, so it can be tested afterwards
    // where a plain pointer would dangle.
    rt::Ref<EaseRoot> player = ease;

    // Three passes of three frames make nine frames: after eight the last pass is still running,
    // and the ninth finishes it.
    Frames(8, 0.1);
    EXPECT_EQ(finished, 0);
    EXPECT_TRUE(player);
    Frame(0.1);
    EXPECT_EQ(Passes(), "FBF");
    EXPECT_THAT(PassEnds(), ::testing::ElementsAre(1, 0, 1));
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(player) << "the loop removes its tween";
    EXPECT_TRUE(watch.expired()) << "and goes with it";

    // Two more passes' worth of frames show that nothing starts again.
    Frames(6, 0.1);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(Passes(), "FBF");
}

TEST_F(EaseLoopTest, RedoPlaysEveryPassForward) {
    RecordingFloat* ease = Tween();
    std::shared_ptr<EaseLoop> loop = EaseLoop::Create(1, EaseLoop::Type::Redo, ease);
    int finished = 0;
    loop->onFinish.AddListener([&] { ++finished; });
    loop->Play();
    // The loop needs the tween again after a pass, so the tween must not remove itself at the end
    // of the first one.
    EXPECT_FALSE(ease->autoDestroy);
    Frames(6, 0.1);
    EXPECT_EQ(Passes(), "FF");
    EXPECT_THAT(PassEnds(), ::testing::ElementsAre(1, 1));
    EXPECT_EQ(finished, 1);
    // The public count runs down from 1 to 0 as the repeat is used.
    EXPECT_EQ(loop->loop, 0);
    EXPECT_EQ(Players(), 0u);
}

TEST_F(EaseLoopTest, ANegativeLoopRepeatsUntilItsTweenIsDestroyedAndThenGoesWithoutFinishing) {
    RecordingFloat* ease = Tween();
    std::shared_ptr<EaseLoop> loop = EaseLoop::Create(-1, EaseLoop::Type::PingPong, ease);
    int finished = 0;
    loop->Play(SimpleEvent::Listener([&] { ++finished; }));
    const std::weak_ptr<EaseLoop> watch = loop;
    loop.reset();

    // Thirty frames complete ten passes. The eleventh letter is there because the next pass starts
    // in the same frame that ends the previous one.
    Frames(30, 0.1);
    EXPECT_EQ(Passes(), "FBFBFBFBFBF");
    // Destroys the object that carries the tweens. The loop is released with its tween, but being
    // cut off does not count as finishing.
    rt::Destroy(EaseUtil::GetObject());
    Frames(3, 0.1);
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(finished, 0);
}

TEST_F(EaseLoopTest, LoopsGoOnForAnyPassLengthAndFinish) {
    // Passes ending within two frames, and passes shorter than a frame, used to stop the loop for good.
    const struct {
        float duration;
        double frame;
        int frames;
    } cases[] = {{0.15f, 0.1, 8}, {0.05f, 0.1, 4}, {0.01f, 1.0 / 60, 4}};
    // At 0.15 s a pass takes two frames, six for three passes. The two shorter durations end
    // within a single frame, so three frames are enough. The counts in the table leave one or two
    // frames to spare.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.duration);
        log.clear();
        RecordingFloat* ease = Tween();
        ease->duration = c.duration;
        int finished = 0;
        EaseLoop::Create(2, EaseLoop::Type::PingPong, ease)->Play(SimpleEvent::Listener([&] { ++finished; }));
        Frames(c.frames, c.frame);
        EXPECT_EQ(Passes(), "FBF");
        EXPECT_EQ(finished, 1);
        EXPECT_EQ(Players(), 0u);
    }
}

TEST_F(EaseLoopTest, ALoopWhoseTargetIsMissingFinishesOnce) {
    rt::GameObject* bare = rt::GameObject::Create("Bare", nullptr);
    // The object has no canvas group, so the fade has nothing to write to. An endless loop would
    // otherwise restart such a tween for ever; it must finish once and remove it instead.
    EaseCanvas* fade = EaseCanvas::Create(bare->transform());
    fade->duration = 0.1f;
    int finished = 0;
    EaseLoop::Create(-1, EaseLoop::Type::Redo, fade)->Play(SimpleEvent::Listener([&] { ++finished; }));
    Frames(3, 0.1);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(Players(), 0u);
}

}  // namespace
