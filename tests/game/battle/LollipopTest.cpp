#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "game/battle/LollipopFade.h"
#include "game/battle/LollipopSpeed.h"
#include "runtime/physics/BoxCollider2D.h"
#include "runtime/render/CameraView.h"
#include "runtime/render/SpriteRenderer.h"
#include "tests/game/battle/FieldFixture.h"

namespace {

class LollipopTest : public FieldFixture {};

struct Restrained {
    rt::Vector2 velocity;
    float spin;
    rt::Vector2 expectedVelocity;
    float expectedSpin;
};

TEST_F(LollipopTest, ACollisionClampsVelocityAndSpinIntoTheirRanges) {
    Lollipop* lollipop = DropLollipop({0, 0}, {0, 0});
    const Restrained cases[] = {
        {{7, 3}, 250, {6, 6}, 250},          {{-2, -10}, -100, {-2, -8}, -200},
        {{0, 7}, 400, {0, 7}, 300},          {{1, 0}, 0, {1, 6}, 200},
        {{-6.5f, -7}, -350, {-6, -7}, -300}, {{0, -5.9f}, 199, {0, -6}, 200},
        {{6, 8}, 300, {6, 8}, 300},          {{-0.1f, -0.001f}, -0.5f, {-0.1f, -6}, -200},
    };
    for (const Restrained& each : cases) {
        lollipop->rigid->setVelocity(each.velocity);
        lollipop->rigid->setAngularVelocity(each.spin);
        lollipop->speed->RestrainSpeed();
        const rt::Vector2 velocity = lollipop->rigid->velocity();
        EXPECT_NEAR(velocity.x, each.expectedVelocity.x, 1e-4f) << each.velocity.x << ", " << each.velocity.y;
        EXPECT_NEAR(velocity.y, each.expectedVelocity.y, 1e-4f) << each.velocity.x << ", " << each.velocity.y;
        EXPECT_NEAR(lollipop->rigid->angularVelocity(), each.expectedSpin, 1e-3f) << each.spin;
    }
}

TEST_F(LollipopTest, ANewLollipopRisesAtEightSpinningAndGrowsFromNothingInAQuarterSecond) {
    for (int i = 0; i < 8; ++i) {
        Lollipop* lollipop = DropLollipop({static_cast<float>(i), 0}, {0, 0});
        lollipop->speed->Init();
        EXPECT_EQ(lollipop->rigid->velocity().y, 8);
        EXPECT_EQ(lollipop->rigid->velocity().x, 0);
        const float spin = std::abs(lollipop->rigid->angularVelocity());
        EXPECT_GE(spin, 200);
        EXPECT_LE(spin, 300);
        EXPECT_NE(lollipop->spriteRenderer->sprite, nullptr);
    }
    Lollipop* growing = DropLollipop({0, 3}, {0, 0});
    EXPECT_EQ(growing->transform()->localScale().x, 0);
    Frames(7);
    EXPECT_GT(growing->transform()->localScale().x, 0.5f);
    EXPECT_LT(growing->transform()->localScale().x, 1);
    Frames(9);
    EXPECT_FLOAT_EQ(growing->transform()->localScale().x, 1);
}

// A lollipop falling slowly onto a solid surface comes back up at least as fast as the clamp allows:
// with the material's full bounciness the solver never leaves it creeping downwards.
TEST_F(LollipopTest, ASlowFallOntoAStillSurfaceBouncesBackUp) {
    auto* floor = rt::GameObject::Create("Floor");
    floor->setLayer(rt::LayerMask::NameToLayer("Border"));
    floor->transform()->setPosition({0, -1, 0});
    floor->AddComponent<rt::BoxCollider2D>()->setSize({6, 0.2f});
    Lollipop* lollipop = DropLollipop({0, -0.35f}, {0, -1.5f});
    bool bounced = false;
    for (int i = 0; i < 30 && !bounced; ++i) {
        Frame();
        bounced = lollipop->rigid->velocity().y > 0;
    }
    ASSERT_TRUE(bounced);
    EXPECT_GE(lollipop->rigid->velocity().y, 5.5f);
    EXPECT_GT(Position(lollipop).y, -0.5f);
}

// The camera shows 17.78 units of height at every aspect; only the width changes.
TEST_F(LollipopTest, ItsHighestBounceOffAPlateAtMidScreenPeaksWellOnScreenAtEveryAspect) {
    for (rt::Vector2 screen : {rt::Vector2(720, 960), rt::Vector2(1080, 1920), rt::Vector2(540, 1170)}) {
        rt::Screen::SetSize(static_cast<int>(screen.x), static_cast<int>(screen.y));
        auto* plate = rt::GameObject::Create("Plate");
        plate->setLayer(rt::LayerMask::NameToLayer("Plate"));
        plate->transform()->setPosition({0, 0, 0});
        plate->AddComponent<rt::BoxCollider2D>()->setSize({3, 0.3f});
        // Falling as fast as the clamp ever lets it.
        Lollipop* lollipop = DropLollipop({0, 3}, {0, -8});
        float highest = -100;
        for (int i = 0; i < 180; ++i) {
            Frame();
            highest = std::max(highest, Position(lollipop).y);
        }
        // 8 units a second up at gravity 0.8 x 9.81 rises 4.08 above where it left the plate's top.
        EXPECT_NEAR(highest - 0.65f, 4.08f, 0.15f) << screen.x << "x" << screen.y;
        EXPECT_LT(highest + 0.5f, rt::kFieldHalfHeight - 3) << screen.x << "x" << screen.y;
        lollipop->Recycle();
        rt::Destroy(plate);
    }
    rt::Screen::SetSize(540, 960);
}

TEST_F(LollipopTest, AFallingLollipopBouncesOffABarBelowItAndEatsTheStarAboveOnce) {
    auto* bar = rt::GameObject::Create("Bar");
    bar->setLayer(rt::LayerMask::NameToLayer("Plate"));
    bar->transform()->setPosition({0, -5, 0});
    bar->AddComponent<rt::BoxCollider2D>()->setSize({3, 0.3f});
    Place(TargetType::Star, {0, -2});
    Lollipop* lollipop = DropLollipop({0.2f, -3.5f}, {0, -2});
    Seconds(2);
    EXPECT_EQ(BattleSession::score(), 1);
    EXPECT_TRUE(BattleSession::targets.empty());
    EXPECT_TRUE(Live(lollipop));
}

TEST_F(LollipopTest, ASpiralsLollipopStaysTwentySecondsFadesAndIsRecycledAtThirtyWithItsAlphaBack) {
    Place(TargetType::Spiral, {0, 0});
    Lollipop* eater = DropLollipop({0, 0}, {0, 0});
    eater->rigid->setGravityScale(0);
    // It grows from nothing, so it touches the spiral a frame later.
    Frames(3);
    ASSERT_EQ(BattleSession::lollipops.size(), 2u);
    Lollipop* added = BattleSession::lollipops.back().get();
    ASSERT_NE(added->fade, nullptr);
    rt::SpriteRenderer* sprite = added->spriteRenderer;
    // Keep it in view of nothing but the clock.
    added->rigid->setGravityScale(0);
    added->rigid->setVelocity({0, 0});
    Seconds(19.9);
    EXPECT_EQ(sprite->color().a, 1);
    Seconds(5.1);
    EXPECT_NEAR(sprite->color().a, 0.75f, 0.01f);
    Seconds(4.9);
    EXPECT_TRUE(Live(added));
    EXPECT_LT(sprite->color().a, 0.05f);
    Seconds(0.2);
    EXPECT_FALSE(Live(added));
    EXPECT_EQ(added->fade, nullptr);
    EXPECT_EQ(sprite->color().a, 1);
    EXPECT_EQ(added->GetComponent<LollipopFade>(), nullptr);
    EXPECT_EQ(BattleSession::lollipops.size(), 1u);
}

}  // namespace
