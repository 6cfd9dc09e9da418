#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

#include "runtime/core/Log.h"
#include "runtime/physics/PhysicsMaterial2D.h"
#include "tests/runtime/physics/PhysicsScene.h"

namespace physics_test {
namespace {

using BodyTest = PhysicsScene;

TEST_F(BodyTest, FallsUnderTheConfiguredGravityAndWritesItsTransform) {
    EXPECT_FLOAT_EQ(server().gravity().x, 0);
    EXPECT_FLOAT_EQ(server().gravity().y, -9.81f);
    auto* object = Object("Ball", {0, 10});
    object->transform()->setPosition({0, 10, 3});
    auto* body = Body(object, rt::RigidbodyType2D::Dynamic, 1);
    Circle(object);
    Frames(60);
    EXPECT_NEAR(body->velocity().y, -9.81f, 1e-3);
    EXPECT_NEAR(object->transform()->position().y, 10 - 9.81f * 0.5f, 0.1f);
    EXPECT_FLOAT_EQ(object->transform()->position().z, 3) << "depth is the transform's own";
    body->setGravityScale(0.5f);
    Frames(60);
    EXPECT_NEAR(body->velocity().y, -9.81f * 1.5f, 1e-2);
}

TEST_F(BodyTest, MassIsOneWhateverTheColliderSoAnImpulseMeansTheSameOnEveryBody) {
    rt::Rigidbody2D* small = Ball("Small", {0, 0});
    small->GetComponent<rt::CircleCollider2D>()->setRadius(0.1f);
    rt::Rigidbody2D* large = Ball("Large", {0, 10});
    large->GetComponent<rt::CircleCollider2D>()->setRadius(3);
    for (auto* body : {small, large}) {
        EXPECT_FLOAT_EQ(body->mass(), 1);
        body->AddForce({3, 0}, rt::ForceMode2D::Impulse);
        EXPECT_FLOAT_EQ(body->velocity().x, 3);
    }
    large->setMass(2);
    large->AddForce({3, 0}, rt::ForceMode2D::Impulse);
    EXPECT_FLOAT_EQ(large->velocity().x, 4.5f);

    // A continuous force acts over one step.
    small->setVelocity({});
    small->AddForce({60, 0});
    Frames(1);
    EXPECT_NEAR(small->velocity().x, 1, 1e-4);

    rt::Log::Capture log;
    small->setMass(0);
    small->setVelocity({NAN, 0});
    EXPECT_FLOAT_EQ(small->mass(), 1);
    EXPECT_TRUE(log.Contains(rt::LogLevel::Error, "Rigidbody2D on 'Small': mass must be above 0"));
    EXPECT_TRUE(
        log.Contains(rt::LogLevel::Error, "Rigidbody2D on 'Small': velocity must be a finite number"));
}

TEST_F(BodyTest, TorqueAndOffCentreImpulsesSpinByTheInertiaOfTheShapes) {
    // A disc of radius r and mass 1 has inertia r^2 / 2: a torque impulse t gives 2t / r^2 radians per
    // second.
    rt::Rigidbody2D* disc = Ball("Disc", {0, 0});
    disc->setAngularDrag(0);
    disc->AddTorque(0.25f, rt::ForceMode2D::Impulse);
    EXPECT_NEAR(disc->angularVelocity(), 2 * 0.25f / 0.25f * 180 / M_PI, 1e-2);

    // An impulse at the top pushing right turns it clockwise.
    rt::Rigidbody2D* other = Ball("Other", {5, 0});
    other->AddForceAtPosition({1, 0}, {5, 0.5f}, rt::ForceMode2D::Impulse);
    EXPECT_FLOAT_EQ(other->velocity().x, 1);
    EXPECT_LT(other->angularVelocity(), 0);

    // A body with no shape has no inertia to speak of: it does not turn, and nothing breaks.
    auto* bare = Object("Bare", {0, 5});
    auto* bareBody = Body(bare);
    bareBody->AddTorque(1, rt::ForceMode2D::Impulse);
    Frames(1);
    EXPECT_FLOAT_EQ(bareBody->angularVelocity(), 0);
}

TEST_F(BodyTest, AnglesAreDegreesAtTheBoundary) {
    rt::Rigidbody2D* body = Ball("Spinner", {0, 0});
    body->setAngularDrag(0);
    body->setAngularVelocity(90);
    EXPECT_NEAR(body->angularVelocity(), 90, 1e-4);
    Frames(60);
    EXPECT_NEAR(body->rotation(), 90, 0.01f);
    EXPECT_NEAR(body->transform()->eulerAngles().z, 90, 0.01f);

    // A rotation written to the transform reaches the body before the next step.
    body->setAngularVelocity(0);
    body->transform()->setEulerAngles({0, 0, 30});
    Frames(1);
    EXPECT_NEAR(body->rotation(), 30, 1e-3);
}

TEST_F(BodyTest, AnglesWrittenAboutZReachTheBodyAsTheirQuaternionWould) {
    auto* parent = rt::GameObject::Create("Parent");
    for (float parentDegrees : {0.0f, 40.0f}) {
        parent->transform()->setEulerAngles({0, 0, parentDegrees});
        for (float degrees : {30.0f, 350.0f, 370.0f, -10.0f, 725.0f, -725.0f}) {
            auto* object = Object("Turned", {0, 0}, parent);
            object->transform()->setEulerAngles({0, 0, degrees});
            rt::Quaternion q = object->transform()->rotation();
            float general = 2 * std::atan2(q.z, q.w) * 180 / std::numbers::pi_v<float>;
            auto* body = Body(object);
            EXPECT_NEAR(body->rotation(), general, 1e-3) << parentDegrees << " + " << degrees;
            rt::Destroy(object);
        }
    }
}

TEST_F(BodyTest, ARotatedBoxTurnsItsShape) {
    // A diamond (a box turned 45 degrees): a ball dropped right of its peak rolls off to the right.
    auto* diamond = Object("Diamond", {0, 0});
    diamond->transform()->setEulerAngles({0, 0, 45});
    Box(diamond, {2, 2});
    auto* ball = Object("Ball", {0.2f, 3});
    Body(ball, rt::RigidbodyType2D::Dynamic, 1);
    Circle(ball, 0.25f);
    Frames(90);
    EXPECT_GT(ball->transform()->position().x, 1.2f);
}

TEST_F(BodyTest, CodeThatMovesATransformOrItsParentMovesTheBodyAndKeepsItsVelocity) {
    auto* anchor = rt::GameObject::Create("Anchor");
    auto* object = Object("Ball", {0, 0}, anchor);
    auto* body = Body(object);
    Circle(object);
    body->setVelocity({1, 0});
    Frames(1);
    object->transform()->setPosition({5, 5, 0});
    Frames(1);
    EXPECT_NEAR(body->position().x, 5 + 1.0f / 60, 1e-4);
    EXPECT_NEAR(body->position().y, 5, 1e-4);
    EXPECT_FLOAT_EQ(body->velocity().x, 1);

    anchor->transform()->setPosition({-10, 0, 0});
    Frames(1);
    EXPECT_NEAR(body->position().x, -5 + 2.0f / 60, 1e-4);
    EXPECT_NEAR(object->transform()->position().x, body->position().x, 1e-5);
}

TEST_F(BodyTest, DragSlowsTheBody) {
    rt::Rigidbody2D* free = Ball("Free", {0, 0}, {3, 0});
    rt::Rigidbody2D* dragged = Ball("Dragged", {0, 5}, {3, 0});
    dragged->setDrag(1);
    Frames(60);
    EXPECT_FLOAT_EQ(free->velocity().x, 3);
    EXPECT_NEAR(dragged->velocity().x, 3 * std::pow(1 / (1 + 1.0f / 60), 60), 1e-3);
}

TEST_F(BodyTest, BouncinessDecidesHowHighABallComesBack) {
    struct Case {
        float bounciness;
        float minimumPeak, maximumPeak;
    };
    for (Case c : {Case{1, 2.6f, 3.1f}, Case{0.5f, 0.4f, 1.2f}, Case{0, -1, 0.05f}}) {
        SCOPED_TRACE(c.bounciness);
        rt::Engine local;
        auto material = std::make_shared<rt::PhysicsMaterial2D>();
        material->bounciness = c.bounciness;
        auto* ground = rt::GameObject::Create("Ground");
        ground->AddComponent<rt::BoxCollider2D>()->setSize({10, 1});
        ground->GetComponent<rt::BoxCollider2D>()->setSharedMaterial(material);
        auto* ball = rt::GameObject::Create("Ball");
        ball->transform()->setPosition({0, 4, 0});  // rests at 1: three units above that
        auto* body = ball->AddComponent<rt::Rigidbody2D>();
        body->setAngularDrag(0);
        ball->AddComponent<rt::CircleCollider2D>()->setSharedMaterial(material);
        float peakAfterBounce = -10;
        bool bounced = false;
        for (int i = 0; i < 240; ++i) {
            local.manualClock()->Advance(1.0 / 60);
            local.Step();
            if (body->velocity().y > 0) bounced = true;
            if (bounced) peakAfterBounce = std::max(peakAfterBounce, ball->transform()->position().y - 1);
            if (bounced && body->velocity().y < 0) break;
        }
        if (c.bounciness == 0) {
            EXPECT_LT(ball->transform()->position().y, 1.05f) << "stays down";
        } else {
            EXPECT_GT(peakAfterBounce, c.minimumPeak);
            EXPECT_LT(peakAfterBounce, c.maximumPeak);
        }
    }
}

TEST_F(BodyTest, KinematicBodiesMoveByTheirVelocityAndPushDynamicOnes) {
    auto* paddle = Object("Paddle", {0, 0});
    auto* paddleBody = Body(paddle, rt::RigidbodyType2D::Kinematic);
    Box(paddle, {1, 2});
    paddleBody->setVelocity({2, 0});
    auto* ball = Ball("Ball", {2, 0});
    Frames(60);
    EXPECT_NEAR(paddle->transform()->position().x, 2, 1e-3);
    EXPECT_FLOAT_EQ(paddleBody->velocity().x, 2) << "not slowed by what it pushes";
    EXPECT_GT(ball->position().x, 2.9f);
}

TEST_F(BodyTest, ChangingTheBodyTypeAtRunTime) {
    auto* ball = Ball("Ball", {0, 0}, {2, 0});
    ball->setGravityScale(1);
    ball->setBodyType(rt::RigidbodyType2D::Static);
    Frames(30);
    EXPECT_FLOAT_EQ(ball->position().x, 0);
    EXPECT_FLOAT_EQ(ball->velocity().x, 0);
    ball->setBodyType(rt::RigidbodyType2D::Dynamic);
    ball->AddForce({1, 0}, rt::ForceMode2D::Impulse);
    EXPECT_FLOAT_EQ(ball->velocity().x, 1) << "mass 1 again";
    Frames(30);
    EXPECT_LT(ball->position().y, -1);

    rt::Log::Capture log;
    ball->setBodyType(static_cast<rt::RigidbodyType2D>(7));
    EXPECT_EQ(ball->bodyType(), rt::RigidbodyType2D::Dynamic);
    EXPECT_TRUE(log.Contains(rt::LogLevel::Error, "no body type 7"));
}

class SleepTest : public PhysicsScene {
protected:
    // A ball put to sleep in the air, under gravity.
    void SetUp() override {
        ball = Ball("Sleeper", {0, 0}, {1, 2});
        ball->setGravityScale(1);
        Frames(1);
        ball->Sleep();
    }
    rt::Rigidbody2D* ball = nullptr;
};

TEST_F(SleepTest, SleepStopsTheBodyAndItStaysPutUnderGravity) {
    EXPECT_TRUE(ball->IsSleeping());
    EXPECT_FALSE(ball->IsAwake());
    EXPECT_EQ(ball->velocity(), (rt::Vector2{0, 0})) << "sleep zeroes the velocities";
    rt::Vector2 where = ball->position();
    Frames(120);
    EXPECT_TRUE(ball->IsSleeping());
    EXPECT_EQ(ball->position(), where);
    ball->setVelocity({0, 0});
    EXPECT_TRUE(ball->IsSleeping()) << "writing zero is no reason to wake";
}

TEST_F(SleepTest, AStaticColliderMovedThroughItNeitherWakesItNorMeetsIt) {
    auto* plate = Object("Plate", {3, 0});
    Box(plate, {1, 0.2f});
    for (int i = 0; i < 60; ++i) {
        plate->transform()->Translate({-0.1f, 0, 0});
        Frames(1);
    }
    EXPECT_TRUE(ball->IsSleeping());
    EXPECT_TRUE(TakeEvents().empty());
}

TEST_F(SleepTest, AnAwakeDynamicBodyHittingItWakesIt) {
    auto* other = Ball("Hitter", {-3, 0}, {4, 0});
    ASSERT_TRUE(FramesUntil([&] { return ball->IsAwake(); }, 120));
    EXPECT_THAT(TakeEvents(), ::testing::Contains("Collision Sleeper<-Hitter"));
    EXPECT_NE(other->velocity().x, 4);
}

TEST_F(SleepTest, AVelocityWriteWakesItWithThatVelocityAndWakeUpWakesItStill) {
    // The helper pattern that parks a body in the air: remember the velocities, sleep; later wake and
    // restore.
    ball->setVelocity({2, 0});
    EXPECT_TRUE(ball->IsAwake());
    EXPECT_FLOAT_EQ(ball->velocity().x, 2);
    Frames(1);
    ball->Sleep();
    ball->WakeUp();
    EXPECT_TRUE(ball->IsAwake());
    EXPECT_EQ(ball->velocity(), (rt::Vector2{0, 0})) << "waking does not bring the velocities back";
    Frames(30);
    EXPECT_LT(ball->velocity().y, -4) << "falling again";
}

TEST_F(SleepTest, ImpulsesWakeIt) {
    ball->AddForce({0, 1}, rt::ForceMode2D::Impulse);
    EXPECT_TRUE(ball->IsAwake());
    EXPECT_FLOAT_EQ(ball->velocity().y, 1);
}

TEST_F(BodyTest, ARestingBodyFallsAsleepByItself) {
    auto* ground = Object("Ground", {0, 0});
    Box(ground, {10, 1});
    auto* ball = Object("Ball", {0, 1});
    auto* body = Body(ball, rt::RigidbodyType2D::Dynamic, 1);
    Circle(ball);
    EXPECT_TRUE(FramesUntil([&] { return body->IsSleeping(); }, 240));
}

TEST_F(BodyTest, ABodyThatMayNeverSleepStaysAwakeAtRestAndIsWokenBySayingSo) {
    auto* ground = Object("Ground", {0, 0});
    Box(ground, {10, 1});
    auto* ball = Object("Ball", {0, 1});
    auto* body = Body(ball, rt::RigidbodyType2D::Dynamic, 1);
    body->setSleepMode(rt::RigidbodySleepMode2D::NeverSleep);
    Circle(ball);
    EXPECT_FALSE(FramesUntil([&] { return body->IsSleeping(); }, 240));

    body->setSleepMode(rt::RigidbodySleepMode2D::StartAwake);
    ASSERT_TRUE(FramesUntil([&] { return body->IsSleeping(); }, 240));
    body->setSleepMode(rt::RigidbodySleepMode2D::NeverSleep);
    EXPECT_TRUE(body->IsAwake());

    rt::Log::Capture log;
    body->setSleepMode(static_cast<rt::RigidbodySleepMode2D>(7));
    EXPECT_EQ(body->sleepMode(), rt::RigidbodySleepMode2D::NeverSleep);
    EXPECT_TRUE(log.Contains(rt::LogLevel::Error, "no sleep mode 7"));
}

TEST_F(BodyTest, PoolingTakesTheBodyOutAndBringsItBackWhereTheTransformIsWithItsVelocity) {
    auto* ground = Object("Ground", {0, -1});
    Box(ground, {40, 1});
    auto* ball = Object("Ball", {0, 0});
    auto* body = Body(ball, rt::RigidbodyType2D::Dynamic, 1);
    Circle(ball);
    body->setVelocity({2, 0});
    Frames(30);  // rolling on the ground, in contact
    TakeEvents();
    rt::Vector2 velocity = body->velocity();

    ball->SetActive(false);
    EXPECT_FALSE(body->IsAwake());
    EXPECT_EQ(body->velocity(), velocity) << "kept while parked";
    ball->transform()->setPosition({10, 3, 0});
    Frames(30);
    EXPECT_FLOAT_EQ(ball->transform()->position().y, 3) << "out of the world: nothing moves it";

    ball->SetActive(true);
    EXPECT_EQ(body->position(), (rt::Vector2{10, 3}));
    EXPECT_EQ(body->velocity(), velocity);
    EXPECT_TRUE(FramesUntil([&] { return !events.empty(); }));
    EXPECT_THAT(TakeEvents(),
                ::testing::UnorderedElementsAre("Collision Ball<-Ground", "Collision Ground<-Ball"))
        << "landing again is a new contact";
}

TEST_F(BodyTest, DisablingTheBodyTakesItAndItsCollidersOut) {
    auto* wall = Object("Wall", {2, 0});
    Box(wall, {1, 4});
    rt::Rigidbody2D* ball = Ball("Ball", {0, 0}, {3, 0});
    auto* collider = ball->GetComponent<rt::Collider2D>();
    ball->setEnabled(false);
    EXPECT_EQ(collider->attachedRigidbody(), nullptr) << "waits for its body";
    ball->transform()->setPosition({3, 0, 0});
    Frames(10);
    EXPECT_TRUE(TakeEvents().empty()) << "not even as a static collider";
    ball->setEnabled(true);
    EXPECT_EQ(collider->attachedRigidbody(), ball);
    Frames(10);
    EXPECT_GT(ball->position().x, 3.4f) << "moves on with its velocity";
}

}  // namespace
}  // namespace physics_test
