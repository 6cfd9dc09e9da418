#pragma once
#include <gtest/gtest.h>

#include "game/battle/BattleSession.h"
#include "game/battle/Lollipop.h"
#include "game/battle/TargetUtil.h"
#include "game/layout/MainAnchor.h"
#include "game/layout/MainCamera.h"
#include "runtime/physics/Rigidbody2D.h"
#include "runtime/render/Camera.h"
#include "runtime/testing/Harness.h"
#include "tests/game/input/Pointer.h"

// A finger fed through the touch table that plays the real field: it lays a plate under the falling
// lollipop, and stars are put in the lollipop's way.
class FingerPlay {
public:
    // Waits for the lollipop's fall, sends it back up with a plate and puts two stars just above it.
    // Call it under ASSERT_NO_FATAL_FAILURE: a step that fails ends the play there.
    void BounceIntoTwoStars(rt::testing::Harness& harness, const Lollipop* lollipop) {
        for (int frame = 0; frame < 120 && lollipop->rigid->velocity().y >= 0; ++frame) harness.Step();
        ASSERT_LT(lollipop->rigid->velocity().y, 0) << "falling";
        const rt::Vector3 falling = lollipop->transform()->position();
        // A plate 3.5 units under it, then the finger lifts.
        const Pointer finger = Pointer::Finger(_fingers);
        finger.SwipeRight({falling.x - 1.5f, falling.y - 3.5f}, ScreenOfWorld,
                          [&harness] { harness.Step(); });
        finger.release({});
        for (int frame = 0; frame < 120 && lollipop->rigid->velocity().y <= 0; ++frame) harness.Step();
        ASSERT_GT(lollipop->rigid->velocity().y, 0) << "the plate sent it back up";
        const rt::Vector3 at = lollipop->transform()->position();
        ASSERT_NO_FATAL_FAILURE(PlaceStar({at.x, at.y + 0.8f}));
        ASSERT_NO_FATAL_FAILURE(PlaceStar({at.x, at.y + 1.6f}));
    }

private:
    static rt::Vector2 ScreenOfWorld(rt::Vector2 world) {
        const rt::Vector3 at = MainCamera::GetCamera()->WorldToScreenPoint({world.x, world.y, 0});
        return {at.x, at.y};
    }
    static void PlaceStar(rt::Vector2 at) {
        TargetRoot* star = TargetUtil::Create(false, TargetType::Star, MainAnchor::GetTarget());
        ASSERT_NE(star, nullptr);
        star->transform()->setPosition({at.x, at.y, 0});
        BattleSession::OnCreateObject(star);
    }

    ScriptedFingers _fingers;
};
