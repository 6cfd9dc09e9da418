/*
 * Checks that a color mask fades in and out while game time stands still, and which mask counts as
 * the shared instance. Init sets the color and makes the mask the instance, while Create alone and
 * Close leave the instance as it was. The end of a fade-out deactivates the object.
 */
#include <gtest/gtest.h>

#include "game/tween/EaseRoot.h"
#include "game/tween/EaseUtil.h"
#include "game/ui/ColorMask.h"
#include "runtime/ui/CanvasGroup.h"
#include "runtime/ui/Image.h"
#include "tests/game/ui/OverlayFixture.h"

namespace {

// An eighth of a second is exact in binary, so two frames make precisely the 0.25 s of a fade.
constexpr double kStep = 0.125;
// This alpha belongs to the image and is separate from the canvas group's alpha, which the fade
// test follows from 0 to 1.
const rt::Color kLight{0, 0, 0, 200 / 255.0f};

class ColorMaskTest : public OverlayFixture {
protected:
    static float AlphaOf(const ColorMask* mask) { return mask->GetComponent<rt::CanvasGroup>()->alpha(); }
    static size_t Tweens() { return EaseUtil::GetObject()->GetComponents<EaseRoot>().size(); }
};

TEST_F(ColorMaskTest, WhileTheGameIsPausedItStillFadesInAndOutInAQuarterSecond) {
    // With scaled time stopped, only a tween on unscaled time can finish these fades.
    rt::Time::setTimeScale(0);
    ColorMask* mask = ColorMask::Create();
    ASSERT_NE(mask, nullptr);
    EXPECT_EQ(mask->transform()->parent(), MainCanvas::GetMiddle());
    mask->Init(kLight);
    EXPECT_EQ(mask->img->color(), kLight);
    mask->FadeIn();
    EXPECT_EQ(AlphaOf(mask), 0);
    Frame(kStep);
    EXPECT_GT(AlphaOf(mask), 0);
    EXPECT_LT(AlphaOf(mask), 1);
    Frame(kStep);
    EXPECT_EQ(AlphaOf(mask), 1);
    Frame(kStep);
    EXPECT_EQ(Tweens(), 0u);

    mask->FadeOut();
    Frame(kStep);
    EXPECT_TRUE(mask->gameObject()->activeSelf());
    EXPECT_LT(AlphaOf(mask), 1);
    Frame(kStep);
    EXPECT_EQ(AlphaOf(mask), 0);
    EXPECT_FALSE(mask->gameObject()->activeSelf());
}

TEST_F(ColorMaskTest, TheLastInitialisedMaskStaysTheInstanceAfterItIsRecycled) {
    ColorMask* behindPause = ColorMask::Create(MainCanvas::GetTop());
    ASSERT_NE(behindPause, nullptr);
    EXPECT_EQ(behindPause->transform()->parent(), MainCanvas::GetTop());
    behindPause->Init(kLight);
    ColorMask* other = ColorMask::Create();
    // The first mask is still in use, so Create must hand out a different object.
    EXPECT_NE(other, behindPause);
    EXPECT_EQ(ColorMask::GetInstance(), behindPause);
    behindPause->Close();
    EXPECT_FALSE(behindPause->gameObject()->activeSelf());
    // GetInstance() can therefore return an inactive mask until another one is initialised.
    EXPECT_EQ(ColorMask::GetInstance(), behindPause);
    other->Init(kLight);
    EXPECT_EQ(ColorMask::GetInstance(), other);
}

}  // namespace
