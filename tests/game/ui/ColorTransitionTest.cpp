/*
 * Tests a full-screen color fade that covers the screen, calls back once covered, and fades out
 * again on Close(). Init starts from the color with zero alpha; the callback comes on the second
 * frame after full cover, and the end of the fade-out recycles the object. Transitions and their
 * tweens are reused, so the tests also watch what an earlier use leaves behind and which
 * transition GetInstance() returns when two overlap.
 */
#include <gtest/gtest.h>

#include "game/tween/EaseImage.h"
#include "game/tween/EaseUtil.h"
#include "game/ui/ColorTransition.h"
#include "runtime/ui/Image.h"
#include "tests/game/ui/OverlayFixture.h"

namespace {

// Frames of 1/8 s, so a 0.5 s fade takes exactly four.
constexpr double kStep = 0.125;
const rt::Color kRed{1, 0, 0, 1};
// An alpha below 1 shows that the fade ends at the color's own alpha and not at full opacity.
const rt::Color kBlue{0, 0, 1, 0.8f};

class ColorTransitionTest : public OverlayFixture {
protected:
    ColorTransition* Start(rt::Color color, int* calls = nullptr) {
        ColorTransition* transition = ColorTransition::Create();
        EXPECT_NE(transition, nullptr);
        // Without a counter the shorter Init is called, so no listener is added at all.
        if (calls) {
            transition->Init(0.5f, color, SimpleEvent::Listener([calls] { ++*calls; }));
        } else {
            transition->Init(0.5f, color);
        }
        return transition;
    }
    static rt::Color ColorOf(const ColorTransition* transition) { return transition->img->color(); }
};

TEST_F(ColorTransitionTest, TheCallbackRunsOnceAFrameAfterTheScreenIsCoveredAndNotOnTheWayOut) {
    int calls = 0;
    ColorTransition* transition = Start(kRed, &calls);
    EXPECT_EQ(transition->transform()->parent(), MainCanvas::GetTop());
    EXPECT_EQ(ColorTransition::GetInstance(), transition);
    // From the clear form of the color.
    EXPECT_EQ(ColorOf(transition), (rt::Color{1, 0, 0, 0}));
    Frames(3, kStep);
    EXPECT_GT(ColorOf(transition).a, 0.f);
    EXPECT_LT(ColorOf(transition).a, 1.f);
    Frame(kStep);
    EXPECT_EQ(ColorOf(transition), kRed);
    // The deferred call counts the next frame, and runs in the one after.
    Frame(kStep);
    EXPECT_EQ(calls, 0);
    Frame(kStep);
    EXPECT_EQ(calls, 1);
    // The listener is dropped after its call, so neither the fade-out nor a later use of the
    // object can run it again.
    EXPECT_EQ(transition->onFinish.listenerCount(), 0);

    transition->Close();
    // Close() only starts the way out; the color is still full until the next frame.
    EXPECT_EQ(ColorOf(transition), kRed);
    Frames(3, kStep);
    EXPECT_TRUE(transition->gameObject()->activeSelf());
    Frame(kStep);
    EXPECT_FALSE(transition->gameObject()->activeSelf());
    EXPECT_EQ(ColorTransition::GetInstance(), nullptr);
    // Four more frames, beyond the two by which the callback trails a finished fade, so a late
    // second call would be counted.
    Frames(4, kStep);
    EXPECT_EQ(calls, 1);
}

TEST_F(ColorTransitionTest, ASecondTransitionOnThePooledObjectReusesItsTweenAndStartsClearAgain) {
    ColorTransition* first = Start(kRed);
    Frames(6, kStep);
    first->Close();
    Frames(4, kStep);
    ASSERT_FALSE(first->gameObject()->activeSelf());
    // The tween is still held after the transition was recycled. The next run has to take it over,
    // or the count of tweens below would be 2.
    EaseImage* tween = first->ease.get();
    ASSERT_NE(tween, nullptr);

    int calls = 0;
    ColorTransition* second = Start(kBlue, &calls);
    EXPECT_EQ(second, first);
    EXPECT_EQ(second->ease.get(), tween);
    EXPECT_EQ(EaseUtil::GetObject()->GetComponents<EaseRoot>().size(), 1u);
    // The start color comes from the new color; one left from the first run would still be red.
    EXPECT_EQ(ColorOf(second), (rt::Color{0, 0, 1, 0}));
    Frames(4, kStep);
    EXPECT_EQ(ColorOf(second), kBlue);
    Frames(2, kStep);
    EXPECT_EQ(calls, 1);
}

TEST_F(ColorTransitionTest, WithoutACallbackItStillFadesAndAddsNothing) {
    ColorTransition* transition = Start(kRed);
    EXPECT_EQ(transition->onFinish.listenerCount(), 0);
    Frames(4, kStep);
    EXPECT_EQ(ColorOf(transition), kRed);
}

// The screen flow closes whatever instance there is: a transition started while the last one fades
// out must still be there for the next screen to close.
TEST_F(ColorTransitionTest, AnOldTransitionFadingOutLeavesTheNewerOneItsInstance) {
    ColorTransition* old = Start(kRed);
    Frames(6, kStep);
    old->Close();
    // One frame into its fade-out the old transition is still in use, so the next Create must give
    // another object.
    Frame(kStep);
    ColorTransition* newer = Start(kBlue);
    ASSERT_NE(newer, old);
    // With the frame above, these three complete the old one's four-frame fade-out, so it is
    // recycled while the newer one is still fading in. It may clear the instance only if that is
    // still itself.
    Frames(3, kStep);
    ASSERT_FALSE(old->gameObject()->activeSelf());
    EXPECT_EQ(ColorTransition::GetInstance(), newer);

    // Closed at 0.375 s of its 0.5 s fade-in; four frames must still be enough to bring it to its
    // end.
    ColorTransition::GetInstance()->Close();
    Frames(4, kStep);
    EXPECT_FALSE(newer->gameObject()->activeSelf());
    EXPECT_EQ(ColorTransition::GetInstance(), nullptr);
}

TEST_F(ColorTransitionTest, ClosingOneThatNeverFadedInRecyclesIt) {
    ColorTransition* transition = ColorTransition::Create();
    ASSERT_NE(transition, nullptr);
    // Closed before Init, so no fade has been started that could end and recycle the object.
    // Close() must do that itself, without waiting for a frame.
    transition->Close();
    EXPECT_FALSE(transition->gameObject()->activeSelf());
}

}  // namespace
