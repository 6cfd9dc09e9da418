#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "runtime/physics/PhysicsMaterial2D.h"
#include "tests/runtime/physics/PhysicsScene.h"

namespace physics_test {
namespace {

using ::testing::UnorderedElementsAre;
using ColliderTest = PhysicsScene;

TEST_F(ColliderTest, BelongsToTheNearestBodyAboveAndFollowsReparenting) {
    auto* outer = Object("Outer", {0, 0});
    auto* outerBody = Body(outer);
    auto* inner = Object("Inner", {0, 0}, outer);
    auto* innerBody = Body(inner);
    auto* item = Object("Item", {1, 0}, inner);
    auto* collider = Circle(item, 0.25f);
    EXPECT_EQ(collider->attachedRigidbody(), innerBody) << "the nearest one";

    item->transform()->SetParent(outer->transform());
    EXPECT_EQ(collider->attachedRigidbody(), outerBody);

    // Freed: static, left where it was while its old body moves on.
    outerBody->setVelocity({2, 0});
    Frames(10);
    rt::Vector3 freedAt = item->transform()->position();
    item->transform()->SetParent(nullptr);
    EXPECT_EQ(collider->attachedRigidbody(), nullptr);
    Frames(30);
    EXPECT_EQ(item->transform()->position(), freedAt);
    EXPECT_GT(outer->transform()->position().x, 1);

    // And it meets what comes by as a static collider.
    Ball("Ball", {freedAt.x - 3, freedAt.y}, {4, 0});
    Frames(60);
    EXPECT_THAT(TakeEvents(), UnorderedElementsAre("Collision Ball<-Item", "Collision Item<-Ball"));
}

TEST_F(ColliderTest, BodiesAddedAndRemovedAtRunTimeTakeAndReleaseTheColliders) {
    auto* parent = Object("Parent", {0, 3});
    auto* child = Object("Child", {0, 3}, parent);
    auto* collider = Box(child);
    EXPECT_EQ(collider->attachedRigidbody(), nullptr);

    auto* body = Body(parent, rt::RigidbodyType2D::Dynamic, 1);
    EXPECT_EQ(collider->attachedRigidbody(), body);
    Frames(30);
    float fallen = child->transform()->position().y;
    EXPECT_LT(fallen, 2);

    rt::Destroy(body);
    EXPECT_EQ(collider->attachedRigidbody(), nullptr) << "static again, at once";
    Frames(30);
    EXPECT_FLOAT_EQ(child->transform()->position().y, fallen) << "stays where the body left it";
    Ball("Ball", {-3, fallen}, {4, 0});
    Frames(60);
    EXPECT_THAT(TakeEvents(), UnorderedElementsAre("Collision Ball<-Child", "Collision Child<-Ball"));
}

TEST_F(ColliderTest, MovingAColliderRelativeToItsBodyMovesItsShape) {
    auto* carrier = Object("Carrier", {0, 0});
    Body(carrier);
    auto* arm = Object("Arm", {0, 0}, carrier);
    Box(arm, {0.2f, 1});
    rt::Rigidbody2D* ball = Ball("Ball", {-3, 2}, {4, 0});
    ball->GetComponent<rt::CircleCollider2D>()->setRadius(0.2f);
    Frames(20);
    EXPECT_TRUE(TakeEvents().empty()) << "the arm is below the ball's path";

    arm->transform()->setLocalPosition({0, 2, 0});
    Frames(40);
    EXPECT_THAT(TakeEvents(), UnorderedElementsAre("Collision Ball<-Arm", "Collision Arm<-Ball",
                                                   "Collision Carrier<-Ball"));
    EXPECT_GT(carrier->GetComponent<rt::Rigidbody2D>()->velocity().x, 0) << "the hit reached the carrier";
}

TEST_F(ColliderTest, AShapeFollowsAChangeAnywhereBetweenItAndItsMovingBody) {
    // The arm hangs from a middle object on a body that moves every step: the middle raised on the body
    // lifts the arm into the ball's path.
    auto* carrier = Object("Carrier", {0, 0});
    Body(carrier, rt::RigidbodyType2D::Kinematic)->setVelocity({0.1f, 0});
    auto* middle = Object("Middle", {0, 0}, carrier);
    auto* arm = Object("Arm", {0, 0}, middle);
    Box(arm, {0.2f, 1});
    rt::Rigidbody2D* ball = Ball("Ball", {-3, 2}, {4, 0});
    ball->GetComponent<rt::CircleCollider2D>()->setRadius(0.2f);
    Frames(20);
    EXPECT_TRUE(TakeEvents().empty()) << "the arm is below the ball's path";

    middle->transform()->setLocalPosition({0, 2, 0});
    Frames(40);
    EXPECT_THAT(TakeEvents(), UnorderedElementsAre("Collision Ball<-Arm", "Collision Arm<-Ball",
                                                   "Collision Carrier<-Ball"));
}

TEST_F(ColliderTest, AChildTurnedOnItsBodyKeepsItsTurnAsTheBodyMoves) {
    // A bar lying along x, on a child turned 90 degrees: it stands upright across the ball's path.
    auto* carrier = Object("Carrier", {0, 0});
    auto* body = Body(carrier, rt::RigidbodyType2D::Kinematic);
    body->setVelocity({0, 1});
    auto* bar = Object("Bar", {0, 0}, carrier);
    bar->transform()->setLocalEulerAngles({0, 0, 90});
    Box(bar, {3, 0.2f});
    Frames(60);  // carried up by one unit
    Ball("Ball", {-3, 2}, {4, 0})->GetComponent<rt::CircleCollider2D>()->setRadius(0.2f);
    Frames(60);
    EXPECT_THAT(TakeEvents(), UnorderedElementsAre("Collision Ball<-Bar", "Collision Bar<-Ball",
                                                   "Collision Carrier<-Ball"));
}

TEST_F(ColliderTest, ScaledFromNothingItTouchesNothingThenGrowsIntoTheWorld) {
    auto* grower = Object("Grower", {0, 0});
    grower->transform()->setLocalScale({0, 0, 0});
    Box(grower, {2, 2});
    rt::Rigidbody2D* ball = Ball("Ball", {-4, 0}, {2, 0});
    for (int i = 1; i <= 60; ++i) {
        float s = static_cast<float>(i) / 60;
        grower->transform()->setLocalScale({s, s, s});
        Frames(1);
    }
    EXPECT_TRUE(TakeEvents().empty());
    Frames(30);
    EXPECT_THAT(TakeEvents(), UnorderedElementsAre("Collision Ball<-Grower", "Collision Grower<-Ball"));
    EXPECT_LT(ball->position().x, -1.4f) << "stopped at the grown box";
}

TEST_F(ColliderTest, AChildOfABodyFollowsTheBodysScaleAfterTheBodyMoved) {
    // The body wrote its transform, then stopped; a scale set on it afterwards still reaches the child's
    // shape.
    auto* star = Object("Star", {0, 0});
    auto* body = Body(star, rt::RigidbodyType2D::Kinematic);
    auto* collision = Object("Collision", {0, 0}, star);
    Circle(collision, 0.5f);
    body->setVelocity({2, 0});
    Frames(10);
    body->setVelocity({0, 0});
    Frames(2);
    star->transform()->setLocalScale({3, 3, 1});
    Frames(1);
    float starX = star->transform()->position().x;
    rt::Rigidbody2D* ball = Ball("Ball", {starX - 4, 0}, {4, 0});
    ball->GetComponent<rt::CircleCollider2D>()->setRadius(0.25f);
    Frames(60);
    EXPECT_NEAR(ball->position().x, starX - 1.75f, 0.05f) << "stopped by the star's radius of 1.5";
}

TEST_F(ColliderTest, ZeroNegativeAndBrokenSizesNeverBreakTheWorld) {
    auto* wall = Object("Wall", {2, 0});
    auto* box = Box(wall, {0, 0});
    auto* post = Object("Post", {5, 0});
    auto* circle = Circle(post, 0);
    rt::Rigidbody2D* ball = Ball("Ball", {0, 0}, {3, 0});
    Frames(60);
    EXPECT_TRUE(TakeEvents().empty()) << "nothing to meet";

    // Negative sizes and scales count as positive; NaN counts as nothing.
    ball->transform()->setPosition({0, 0, 0});
    box->setSize({-1, -4});
    wall->transform()->setLocalScale({-1, 1, 1});
    circle->setRadius(NAN);
    Frames(60);
    EXPECT_THAT(TakeEvents(), UnorderedElementsAre("Collision Ball<-Wall", "Collision Wall<-Ball"));
    EXPECT_NEAR(ball->position().x, 1, 0.05f);

    // A body whose only shape is nothing: mass 1, no turning, nothing goes NaN.
    auto* speck = Object("Speck", {0, 5});
    auto* speckBody = Body(speck, rt::RigidbodyType2D::Dynamic, 1);
    Circle(speck, 0);
    speckBody->AddTorque(1, rt::ForceMode2D::Impulse);
    speckBody->AddForce({1, 0}, rt::ForceMode2D::Impulse);
    Frames(10);
    EXPECT_FLOAT_EQ(speckBody->velocity().x, 1);
    EXPECT_TRUE(std::isfinite(speck->transform()->position().y));
    EXPECT_FLOAT_EQ(speckBody->angularVelocity(), 0);
}

TEST_F(ColliderTest, ReshapingWhileTouchingKeepsTheContact) {
    // A scale tween on a touching collider is one contact, not one per frame.
    auto* ground = Object("Ground", {0, 0});
    Box(ground, {6, 1});
    auto* ball = Object("Ball", {0, 1});
    Body(ball, rt::RigidbodyType2D::Dynamic, 1);
    Circle(ball);
    auto* halo = Object("Halo", {0, 1});
    Circle(halo, 1, true);
    Frames(10);
    for (int i = 0; i < 60; ++i) {
        float s = 1 + 0.1f * static_cast<float>(i % 2);
        ground->transform()->setLocalScale({s, 1, 1});
        halo->transform()->setLocalScale({s, s, 1});
        Frames(1);
    }
    EXPECT_THAT(TakeEvents(), UnorderedElementsAre("Collision Ball<-Ground", "Collision Ground<-Ball",
                                                   "Trigger Ball<-Halo", "Trigger Halo<-Ball"));
}

TEST_F(ColliderTest, DisabledCollidersAreOutAndComeBackAsNewContacts) {
    auto* gate = Object("Gate", {2, 0});
    auto* solid = Box(gate, {1, 4});
    solid->setEnabled(false);
    rt::Rigidbody2D* ball = Ball("Ball", {0, 0}, {1, 0});
    Frames(60);
    EXPECT_TRUE(TakeEvents().empty());
    EXPECT_GT(ball->position().x, 0.9f) << "inside the gate's place";

    auto* sensor = Object("Sensor", {3, 0});
    auto* trigger = Box(sensor, {2, 2}, true);
    Frames(60);
    EXPECT_THAT(TakeEvents(), UnorderedElementsAre("Trigger Ball<-Sensor", "Trigger Sensor<-Ball"));
    trigger->setEnabled(false);
    Frames(1);
    trigger->setEnabled(true);
    Frames(1);
    EXPECT_THAT(TakeEvents(), UnorderedElementsAre("Trigger Ball<-Sensor", "Trigger Sensor<-Ball"))
        << "still overlapping: a new enter";
}

TEST_F(ColliderTest, ATriggerTurnedSolidAndBack) {
    auto* gate = Object("Gate", {2, 0});
    auto* box = Box(gate, {1, 4}, true);
    rt::Rigidbody2D* ball = Ball("Ball", {0, 0}, {3, 0});
    Frames(30);
    EXPECT_THAT(TakeEvents(), UnorderedElementsAre("Trigger Ball<-Gate", "Trigger Gate<-Ball"));
    box->setIsTrigger(false);
    ball->transform()->setPosition({0, 0, 0});
    Frames(30);
    EXPECT_THAT(TakeEvents(), UnorderedElementsAre("Collision Ball<-Gate", "Collision Gate<-Ball"));
}

TEST_F(ColliderTest, ALayerChangeFiltersExistingCollidersAgain) {
    server().IgnoreLayerCollision(10, 11);
    EXPECT_TRUE(server().GetIgnoreLayerCollision(11, 10));
    rt::Rigidbody2D* ball = Ball("Ball", {0, 0}, {3, 0});
    ball->gameObject()->setLayer(10);
    for (float x : {2.0f, 5.0f}) {
        auto* wall = Object(x < 3 ? "First" : "Second", {x, 0});
        wall->setLayer(11);
        Box(wall, {1, 4});
    }
    Frames(70);
    EXPECT_TRUE(TakeEvents().empty());
    ASSERT_GT(ball->position().x, 3) << "passed the first wall";
    ball->gameObject()->setLayer(0);
    Frames(40);
    EXPECT_THAT(TakeEvents(), UnorderedElementsAre("Collision Ball<-Second", "Collision Second<-Ball"));
}

TEST_F(ColliderTest, IgnoringALayerPairAtRunTimeDropsTouchingContacts) {
    auto* ground = Object("Ground", {0, 0});
    ground->setLayer(12);
    Box(ground, {6, 1});
    auto* ball = Object("Ball", {0, 1});
    Body(ball, rt::RigidbodyType2D::Dynamic, 1);
    Circle(ball);
    Frames(30);
    EXPECT_NEAR(ball->transform()->position().y, 1, 0.02f) << "resting";
    server().IgnoreLayerCollision(0, 12);
    Frames(30);
    EXPECT_LT(ball->transform()->position().y, 0) << "fell through";
}

TEST_F(ColliderTest, FrictionComesFromTheMaterialsAlsoForTouchingContacts) {
    auto slippery = std::make_shared<rt::PhysicsMaterial2D>();
    slippery->friction = 0;
    auto* ground = Object("Ground", {0, 0});
    Box(ground, {40, 1});
    auto slide = [&](const char* name, float y) {
        auto* block = Object(name, {0, 0.5f + 0.25f});
        block->transform()->setPosition({y, 0.75f, 0});
        auto* body = Body(block, rt::RigidbodyType2D::Dynamic, 1);
        body->setFreezeRotation(true);
        Box(block, {0.5f, 0.5f});
        body->setVelocity({3, 0});
        return body;
    };
    rt::Rigidbody2D* rough = slide("Rough", -15);
    rt::Rigidbody2D* smooth = slide("Smooth", 5);
    smooth->GetComponent<rt::Collider2D>()->setSharedMaterial(slippery);
    Frames(90);
    EXPECT_NEAR(smooth->velocity().x, 3, 0.01f);
    EXPECT_NEAR(rough->velocity().x, 0, 0.01f) << "stopped by friction 0.4";

    rough->GetComponent<rt::Collider2D>()->setSharedMaterial(slippery);  // while resting on the ground
    rough->setVelocity({3, 0});
    Frames(30);
    EXPECT_NEAR(rough->velocity().x, 3, 0.01f);
}

TEST_F(ColliderTest, OffsetAndScaleMoveAndSizeTheShape) {
    auto* post = Object("Post", {0, 0});
    post->transform()->setLocalScale({2, 2, 1});
    auto* circle = Circle(post, 0.25f);  // radius 0.5 once scaled
    circle->setOffset({0, 1});           // at (0, 2) once scaled
    rt::Rigidbody2D* ball = Ball("Ball", {-3, 2}, {3, 0});
    ball->GetComponent<rt::CircleCollider2D>()->setRadius(0.25f);
    Frames(60);
    EXPECT_THAT(TakeEvents(), UnorderedElementsAre("Collision Ball<-Post", "Collision Post<-Ball"));
    EXPECT_NEAR(ball->position().x, -0.75f, 0.05f) << "stopped at the scaled circle";
}

}  // namespace
}  // namespace physics_test
