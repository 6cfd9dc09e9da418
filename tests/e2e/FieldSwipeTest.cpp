/*
 * Drives the assembled field from pointer input to score: a swipe draws a plate, the plate bounces
 * the falling lollipop, and the lollipop eats a star placed above it. One scenario is run twice,
 * once with a touch finger and once with the mouse, and Pointer hides the difference. SetUp builds
 * the walls and the plate manager on top of the base fixture, which has to be set up first.
 */
#include <gtest/gtest.h>

#include <functional>

#include "game/battle/Star.h"
#include "game/input/BorderRect.h"
#include "game/input/CatchPlateManager.h"
#include "game/input/RecycleRect.h"
#include "game/input/TouchManager.h"
#include "runtime/input/InputServer.h"
#include "runtime/render/Camera.h"
#include "tests/game/battle/FieldFixture.h"
#include "tests/game/input/Pointer.h"

namespace {

// The whole field from its real templates: walls, the plate manager, the main lollipop and a star.
class FieldSwipeTest : public FieldFixture {
protected:
    void SetUp() override {
        FieldFixture::SetUp();
        RecycleRect::Create()->Init();
        BorderRect::Create()->Init();
        manager = CatchPlateManager::Create();
        manager->Init();
        Frames(3);
    }
    void TearDown() override {
        // The main lollipop is a static reference, so it is cleared before the base fixture takes
        // the field down.
        Lollipop::main = nullptr;
        FieldFixture::TearDown();
    }

    static rt::Vector2 ScreenOf(rt::Vector2 world) {
        const rt::Vector3 screen = rt::Camera::main()->WorldToScreenPoint({world.x, world.y, 0});
        return {screen.x, screen.y};
    }

    // The main lollipop falls from y = 2; a swipe lays a plate along y = -3 under it; once it is
    // caught a star waits in its way up.
    void SwipeBounceAndEat(const Pointer& pointer) {
        // Dropped at x = 0.3 without speed, it falls onto the plate between x = -1.5 and 1.5.
        Lollipop* lollipop = DropLollipop({0.3f, 2}, {0, 0});
        Lollipop::main = lollipop;
        // The callback runs a frame between pointer moves, so that the game sees a path and not
        // one jump.
        pointer.SwipeRight({-1.5f, -3}, ScreenOf, [this] { Frame(); });
        ASSERT_NE(manager->catchPlate.get(), nullptr) << "the swipe draws a plate";
        pointer.release(ScreenOf({1.5f, -3}));

        Star* star = nullptr;
        // Stops at the first frame with upward speed, or gives up after 240 frames with no star
        // placed.
        for (int frame = 0; frame < 240 && !star; ++frame) {
            Frame();
            if (lollipop->rigid->velocity().y > 0) star = Place<Star>(TargetType::Star, {0.3f, -0.5f});
        }
        ASSERT_NE(star, nullptr) << "the plate sent the lollipop back up";
        // The star has just been placed, so the point counted below comes from the bounce.
        EXPECT_EQ(BattleSession::score(), 0);
        Seconds(1.5);
        EXPECT_EQ(BattleSession::score(), 1) << "it ate the star on its way up";
        EXPECT_FALSE(Live(star)) << "the eaten star went back to the pool";
        EXPECT_TRUE(Live(lollipop));
    }

    ScriptedFingers fingers;
    CatchPlateManager* manager = nullptr;
};

TEST_F(FieldSwipeTest, AFingerThroughTheTouchTableSwipesAPlateAndTheBouncingLollipopEatsAStar) {
    SwipeBounceAndEat(Pointer::Finger(fingers));
}

TEST_F(FieldSwipeTest, TheMouseThroughTheRuntimesEventsDoesTheSame) {
    SwipeBounceAndEat(Pointer::Mouse(engine.GetSubsystem<rt::InputServer>()));
}

}  // namespace
