#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "game/battle/Cake.h"
#include "game/battle/Eject.h"
#include "game/battle/Ice.h"
#include "game/battle/PhysicalRoll.h"
#include "game/battle/Star.h"
#include "game/battle/TargetTimeSurge.h"
#include "game/input/RecycleRect.h"
#include "game/layout/BackgroundCanvas.h"
#include "game/layout/LayerManager.h"
#include "game/layout/MainGameObject.h"
#include "game/ui/TextHUD.h"
#include "runtime/core/Screen.h"
#include "runtime/physics/BoxCollider2D.h"
#include "runtime/physics/CircleCollider2D.h"
#include "runtime/render/SpriteRenderer.h"
#include "runtime/ui/Text.h"
#include "tests/game/battle/FieldFixture.h"

namespace {

class TargetsTest : public FieldFixture {
protected:
    // A lollipop resting on the point, untouched by gravity.
    Lollipop* Eater(rt::Vector2 at) {
        Lollipop* lollipop = DropLollipop(at, {0, 0});
        lollipop->rigid->setGravityScale(0);
        return lollipop;
    }
    static rt::Collider2D* ColliderOf(const rt::Component* target) {
        return target->GetComponent<rt::Collider2D>();
    }
};

TEST_F(TargetsTest, AStarTouchedByTwoLollipopsScoresOnceAndIsRecycledAfterItsAnimation) {
    auto* star = Place<Star>(TargetType::Star, {0, 0});
    int eaten = 0;
    star->onEaten.AddListener([&eaten] { ++eaten; });
    Eater({0.3f, 0});
    Eater({-0.3f, 0});
    Frames(3);
    EXPECT_EQ(BattleSession::score(), 1);
    EXPECT_EQ(eaten, 1);
    EXPECT_EQ(star->onEaten.listenerCount(), 0);
    EXPECT_FALSE(ColliderOf(star)->enabled());
    EXPECT_TRUE(Live(star));
    Frames(12);
    EXPECT_FALSE(Live(star));
    EXPECT_EQ(BattleSession::score(), 1);
    EXPECT_TRUE(BattleSession::targets.empty());
    // Back from the pool, it is whole again and eatable.
    auto* again = Place<Star>(TargetType::Star, {3, 3});
    EXPECT_EQ(again, star);
    EXPECT_TRUE(ColliderOf(again)->enabled());
    EXPECT_EQ(again->spriteRenderer->color().a, 1);
    EXPECT_EQ(again->type, TargetType::Star);
}

TEST_F(TargetsTest, ACakeBurstsIntoSixStarsInARingThatCannotBeEatenForOneSecond) {
    Place(TargetType::Cake, {1, 2});
    Lollipop* eater = Eater({1, 2});
    Frames(3);
    ASSERT_EQ(BattleSession::targets.size(), 7u);
    eater->Recycle();
    std::vector<Star*> stars;
    for (const auto& target : BattleSession::targets)
        if (auto* star = dynamic_cast<Star*>(target.get())) stars.push_back(star);
    ASSERT_EQ(stars.size(), 6u);
    Frames(30);
    for (size_t k = 0; k < stars.size(); ++k) {
        Star* star = stars[k];
        EXPECT_EQ(star->type, TargetType::Star);
        EXPECT_FALSE(ColliderOf(star)->enabled()) << k;
        EXPECT_LT(star->transform()->localScale().x, 1);
        // Star k leaves straight away from the k-th direction: 180 + 60 k degrees from straight up.
        const rt::Vector2 away = Position(star) - rt::Vector2(1, 2);
        EXPECT_GT(away.magnitude(), 0.5f);
        const float degrees = static_cast<float>(std::atan2(-away.x, away.y) * 180 / std::numbers::pi);
        const float expected = std::remainder(180.0f + 60.0f * static_cast<float>(k), 360.0f);
        EXPECT_NEAR(std::remainder(degrees - expected, 360.0f), 0, 2) << k;
        ASSERT_NE(star->eject, nullptr);
        EXPECT_EQ(star->eject->collision->gameObject()->layer(), LayerManager::GetInstance()->ejectLayer);
    }
    // Their own solid copies never push each other off the ring.
    const float first = (Position(stars[0]) - rt::Vector2(1, 2)).magnitude();
    for (Star* star : stars) EXPECT_NEAR((Position(star) - rt::Vector2(1, 2)).magnitude(), first, 0.02f);
    Frames(32);
    for (Star* star : stars) {
        EXPECT_TRUE(ColliderOf(star)->enabled());
        EXPECT_FLOAT_EQ(star->transform()->localScale().x, 1);
    }
    // Now a lollipop eats one.
    Eater(Position(stars[2]));
    Frames(3);
    EXPECT_EQ(BattleSession::score(), 1);
}

TEST_F(TargetsTest, AnIceBlockFreesItsItemOnTheFirstHitAndRollsOnEmpty) {
    auto* ice = Place<Ice>(TargetType::Star, {0, 0}, true);
    ASSERT_NE(ice, nullptr);
    TargetUtil::AddRoll(true, ice);
    TargetRoot* item = ice->item.get();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->type, TargetType::Star);
    EXPECT_EQ(ice->type, TargetType::Star);
    EXPECT_EQ(BattleSession::targets.size(), 2u);
    EXPECT_EQ(ColliderOf(item)->attachedRigidbody(), ice->GetComponent<rt::Rigidbody2D>());
    // Dropped on it from above.
    Lollipop* lollipop = DropLollipop({0, 1.6f}, {0, -6});
    lollipop->rigid->setGravityScale(0);
    Frames(20);
    EXPECT_TRUE(ice->ejected);
    EXPECT_EQ(BattleSession::score(), 0);
    EXPECT_GT(lollipop->rigid->velocity().y, 0);
    EXPECT_EQ(item->transform()->parent(), MainAnchor::GetTarget());
    ASSERT_NE(item->eject, nullptr);
    EXPECT_EQ(ColliderOf(item)->attachedRigidbody(), item->eject->rigid.get());
    // The block rolls on leftwards at its slow speed; the item drifts away from it.
    EXPECT_NEAR(ice->GetComponent<rt::Rigidbody2D>()->velocity().x, -1, 1e-4f);
    const float apart = (Position(item) - Position(ice)).magnitude();
    Frames(30);
    EXPECT_GT((Position(item) - Position(ice)).magnitude(), apart);
    EXPECT_TRUE(Live(ice));
    // The freed item lives on when the block goes.
    ice->Recycle();
    EXPECT_TRUE(Live(item));
    EXPECT_EQ(BattleSession::targets.size(), 1u);
}

TEST_F(TargetsTest, AnIceBlockHitFromBelowKeepsItsForwardSpeedRisesNoFasterThanItAndKeepsItsSpin) {
    auto* ice = Place<Ice>(TargetType::Star, {0, 0}, true);
    TargetUtil::AddRoll(true, ice);
    rt::Rigidbody2D* body = ice->GetComponent<rt::Rigidbody2D>();
    const float spin = std::abs(ice->physicalRoll->rotateSpeed);
    DropLollipop({0, -1.3f}, {0, 8})->rigid->setGravityScale(0);
    Frames(20);
    EXPECT_NEAR(body->velocity().x, -1, 1e-4f);
    EXPECT_GT(body->velocity().y, 0);
    EXPECT_LE(body->velocity().y, 1 + 1e-4f);
    EXPECT_NEAR(std::abs(body->angularVelocity()), spin, 1e-2f);
    // Standing still in its spin, it turns the negative way.
    body->setAngularVelocity(0);
    Frame();
    EXPECT_NEAR(body->angularVelocity(), -spin, 1e-2f);
}

TEST_F(TargetsTest, RecyclingAnIceBlockThatStillHoldsItsItemRecyclesTheItem) {
    auto* ice = Place<Ice>(TargetType::Candy, {0, 0}, true);
    TargetRoot* item = ice->item.get();
    ASSERT_NE(item, nullptr);
    ice->Recycle();
    EXPECT_FALSE(Live(item));
    EXPECT_TRUE(BattleSession::targets.empty());
}

TEST_F(TargetsTest, AnIcedIceIsAnEmptyBlock) {
    auto* ice = Place<Ice>(TargetType::Ice, {0, 0}, true);
    ASSERT_NE(ice, nullptr);
    EXPECT_EQ(ice->item.get(), nullptr);
    EXPECT_TRUE(ice->ejected);
    EXPECT_EQ(BattleSession::targets.size(), 1u);
    log.Clear();
    DropLollipop({0, 1.6f}, {0, -6})->rigid->setGravityScale(0);
    Frames(20);
    EXPECT_TRUE(Live(ice));
}

TEST_F(TargetsTest, AnEjectionPushesAwayFromThePointWithImpulseThreeAndRecyclingTakesItsPartsOff) {
    auto* star = Place<Star>(TargetType::Star, {0, 0});
    star->EjectSelf({0, 1});
    rt::Rigidbody2D* body = star->eject->rigid.get();
    ASSERT_NE(body, nullptr);
    EXPECT_NEAR(body->velocity().x, 0, 1e-4f);
    EXPECT_NEAR(body->velocity().y, -3, 1e-4f);
    EXPECT_EQ(body->gravityScale(), 0);
    Frames(30);
    EXPECT_LT(std::abs(body->velocity().y), 3);
    EXPECT_GT(std::abs(body->velocity().y), 1);
    const float spin = std::abs(body->angularVelocity());
    EXPECT_LT(spin, 720);
    // A point on the target gives no push and no NaN.
    auto* other = Place<Star>(TargetType::Star, {2, 2});
    other->EjectSelf({2, 2});
    EXPECT_EQ(other->eject->rigid->velocity().magnitude(), 0);
    Frame();
    EXPECT_FALSE(std::isnan(Position(other).x));

    star->Recycle();
    Frame();
    EXPECT_EQ(star->GetComponent<rt::Rigidbody2D>(), nullptr);
    EXPECT_EQ(star->transform()->Find("Collision"), nullptr);
    EXPECT_EQ(star->transform()->childCount(), 0);
}

TEST_F(TargetsTest, AnEjectedTargetAtRestSleepsYetIsStillEatenAndStillMeetsTheRecycleWalls) {
    RecycleRect* recycle = RecycleRect::Create();
    ASSERT_NE(recycle, nullptr);
    recycle->Init();
    // Where the right recycle wall begins on this screen and on a narrower one, which brings it closer.
    const auto wallStart = [&] {
        Frames(4);  // the walls follow a screen change two frames later
        const rt::BoxCollider2D* wall = recycle->colliders[1];
        return wall->transform()->position().x + wall->offset().x - wall->size().x / 2;
    };
    const float wide = wallStart();
    rt::Screen::SetSize(540, 1170);
    const float narrow = wallStart();
    rt::Screen::SetSize(540, 960);
    ASSERT_GT(wallStart(), narrow + 0.5f);

    auto* eaten = Place<Star>(TargetType::Star, {0, 0});
    auto* beyond = Place<Star>(TargetType::Star, {(wide + narrow) / 2, 0});
    for (TargetRoot* star : {static_cast<TargetRoot*>(eaten), static_cast<TargetRoot*>(beyond)})
        star->EjectSelf(Position(star));  // no push: it rests where it is
    Seconds(15);
    ASSERT_TRUE(Live(eaten) && Live(beyond));
    EXPECT_FALSE(eaten->eject->rigid->IsAwake()) << "at rest, it costs the physics step nothing";
    EXPECT_FALSE(beyond->eject->rigid->IsAwake());

    DropLollipop({0, 2}, {0, -4});
    Seconds(1);
    EXPECT_EQ(BattleSession::score(), 1);
    EXPECT_FALSE(Live(eaten)) << "a lollipop falling through eats it";
    rt::Screen::SetSize(540, 1170);
    Frames(4);
    EXPECT_FALSE(Live(beyond)) << "the recycle wall moved onto it takes it";
    EXPECT_EQ(BattleSession::score(), 1);
}

TEST_F(TargetsTest, AClockSurgesTheTargetTimeAndACandyFillsEnergy) {
    BattleSession::setCurEnergy(100);
    Place(TargetType::GoodClock, {-2, 0});
    Place(TargetType::Candy, {2, 0});
    Eater({-2, 0});
    Eater({2, 0});
    Seconds(0.5);
    EXPECT_FLOAT_EQ(TargetTime::timeScale, 0.5f);
    EXPECT_EQ(MainGameObject::GetObject()->GetComponents<TargetTimeSurge>().size(), 1u);
    EXPECT_NEAR(BattleSession::curEnergy(), 150, 1e-3f);
    EXPECT_NEAR(BattleSession::maxEnergy(), 350, 1e-3f);
    EXPECT_TRUE(BattleSession::targets.empty());
    std::vector<std::string> texts;
    for (TextHUD* text : BackgroundCanvas::GetBottom()->gameObject()->GetComponentsInChildren<TextHUD>())
        texts.push_back(text->txt->text);
    EXPECT_THAT(texts, ::testing::UnorderedElementsAre("Slow down!", "Energy+50"));
}

TEST_F(TargetsTest, AnEatenAnimationWithoutAPictureEndsAtOnceAndOneCutShortByARecycleIsDropped) {
    auto* bare = rt::GameObject::Create("Bare")->AddComponent<TargetRoot>();
    bare->gameObject()->AddComponent<rt::CircleCollider2D>()->setIsTrigger(true);
    int ended = 0;
    TargetUtil::EateOut(bare, [&ended] { ++ended; });
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(ColliderOf(bare)->enabled());

    auto* star = Place<Star>(TargetType::Star, {0, 0});
    TargetUtil::EateOut(star, [&ended] { ++ended; });
    EXPECT_FALSE(ColliderOf(star)->enabled());
    Frames(3);
    star->Recycle();
    auto* reused = Place<Star>(TargetType::Star, {1, 1});
    ASSERT_EQ(reused, star);
    Frames(15);
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(Live(reused));
    EXPECT_TRUE(ColliderOf(reused)->enabled());
    EXPECT_EQ(reused->spriteRenderer->color().a, 1);
    EXPECT_FLOAT_EQ(reused->transform()->localScale().x, 1);
}

TEST_F(TargetsTest, AKindThatCannotBeMadeGivesNoneWithAClearError) {
    EXPECT_EQ(TargetUtil::Create(false, TargetType::Ice, MainAnchor::GetTarget()), nullptr);
    EXPECT_EQ(TargetUtil::Create(false, static_cast<TargetType>(9), MainAnchor::GetTarget()), nullptr);
    EXPECT_TRUE(log.Contains(rt::LogLevel::Error, "no target of kind 2 (Ice) outside an ice block"));
    EXPECT_TRUE(log.Contains(rt::LogLevel::Error, "no target of kind 9"));
    log.Clear();
}

}  // namespace
