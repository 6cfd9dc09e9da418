#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <utility>

#include "runtime/core/LayerMask.h"
#include "runtime/core/Log.h"
#include "runtime/core/Time.h"
#include "runtime/physics/PhysicsMaterial2D.h"
#include "tests/runtime/physics/PhysicsScene.h"

namespace physics_test {
namespace {

using ::testing::UnorderedElementsAreArray;

std::shared_ptr<rt::PhysicsMaterial2D> Bouncy() {
    auto material = std::make_shared<rt::PhysicsMaterial2D>();
    material->bounciness = 1;
    material->friction = 0;
    return material;
}

// Sets its body's velocity every physics step, the way a roll drives an ice block.
class Roller : public rt::Component {
public:
    rt::Vector2 velocity{-1.5f, 0};
    void FixedUpdate() override {
        auto* body = GetComponent<rt::Rigidbody2D>();
        body->setVelocity(velocity);
        body->setAngularVelocity(60);
    }
};

// A star trigger with a solid child on the "Eject" layer, given its body only once it is in the world,
// then pushed at a wall.
rt::GameObject* PushStarWithSolidChildAtWall(PhysicsScene& s) {
    auto* star = s.Object("Star", {0, 0});
    s.Circle(star, 0.5f, true);
    auto* collision = s.Object("Collision", {0, 0}, star);
    collision->setLayer(rt::LayerMask::NameToLayer("Eject"));
    s.Circle(collision);
    s.Box(s.Object("Wall", {3, 0}), {1, 4});
    s.Frames(2);
    s.Body(star)->AddForce({3, 0}, rt::ForceMode2D::Impulse);
    return star;
}

struct Row {
    const char* name;
    void (*run)(PhysicsScene& scene);
    std::vector<std::string> expected;
};

void SlideLeft(PhysicsScene& scene, rt::GameObject* mover, float perFrame, int frames) {
    for (int i = 0; i < frames; ++i) {
        mover->transform()->Translate({-perFrame, 0, 0});
        scene.Frames(1);
    }
}

const Row kRows[] = {
    {"DynamicCircleMeetsTriggerMovedByItsTransform",
     [](PhysicsScene& s) {
         auto* ball = s.Ball("Ball", {0, 0}, {2, 0});
         auto* box = s.Object("Box", {3, 0});
         s.Box(box, {1, 1}, true);
         SlideLeft(s, box, 0.02f, 60);
         EXPECT_FLOAT_EQ(ball->velocity().x, 2) << "a trigger does not push";
     },
     {"Trigger Ball<-Box", "Trigger Box<-Ball"}},
    {"DynamicCircleBouncesOffSolidBoxMovedByItsTransform",
     [](PhysicsScene& s) {
         auto* ball = s.Ball("Ball", {0, 0}, {2, 0});
         ball->GetComponent<rt::Collider2D>()->setSharedMaterial(Bouncy());
         auto* box = s.Object("Box", {3, 0});
         s.Box(box);
         SlideLeft(s, box, 0.02f, 60);
         EXPECT_LT(ball->velocity().x, -1.5f) << "bounced back";
     },
     {"Collision Ball<-Box", "Collision Box<-Ball"}},
    {"DynamicCircleBouncesOffSolidChildrenOfAStaticRoot",
     [](PhysicsScene& s) {
         auto* ball = s.Ball("Ball", {0, 0}, {3, 0});
         ball->GetComponent<rt::Collider2D>()->setSharedMaterial(Bouncy());
         auto* walls = s.Object("Walls", {3, 0});
         s.Box(s.Object("Left", {3, 0}, walls), {1, 4});
         s.Box(s.Object("Right", {6, 0}, walls), {1, 4});
         s.Frames(60);
         EXPECT_LT(ball->velocity().x, -2.5f) << "bounced back";
     },
     {"Collision Ball<-Left", "Collision Left<-Ball"}},
    {"TriggerMovedByItsTransformReachesTheKinematicRootOfTriggerChildren",
     [](PhysicsScene& s) {
         auto* root = s.Object("Kinematic", {0, 0});
         s.Body(root, rt::RigidbodyType2D::Kinematic);
         s.Box(s.Object("ChildA", {0, 0}, root), {1, 1}, true);
         s.Box(s.Object("ChildB", {0, 3}, root), {1, 1}, true);
         s.Frames(60);  // a resting kinematic body falls asleep; it still meets triggers
         auto* mover = s.Object("Mover", {3, 0});
         s.Box(mover, {0.5f, 0.5f}, true);
         SlideLeft(s, mover, 0.05f, 60);
     },
     {"Trigger Mover<-ChildA", "Trigger ChildA<-Mover", "Trigger Kinematic<-Mover"}},
    {"TriggerOnAKinematicBodyMeetsASolidKinematicBody",
     [](PhysicsScene& s) {
         auto* sensor = s.Object("Sensor", {0, 0});
         s.Body(sensor, rt::RigidbodyType2D::Kinematic);
         s.Box(sensor, {1, 1}, true);
         auto* pusher = s.Object("Pusher", {3, 0});
         s.Box(pusher);
         s.Body(pusher, rt::RigidbodyType2D::Kinematic)->setVelocity({-3, 0});
         s.Frames(60);
     },
     {"Trigger Sensor<-Pusher", "Trigger Pusher<-Sensor"}},
    {"RollingDynamicBoxMeetsDynamicCircle",
     [](PhysicsScene& s) {
         auto* ice = s.Object("Ice", {0, 0});
         s.Body(ice);
         s.Box(ice);
         ice->AddComponent<Roller>();
         auto* ball = s.Ball("Ball", {-3, 0});
         s.Frames(90);
         EXPECT_LT(ball->velocity().x, -0.5f) << "pushed away";
     },
     {"Collision Ice<-Ball", "Collision Ball<-Ice"}},
    {"BodyAddedAtRunTimeWithSolidChildOnAnotherLayerMeetsStaticBox",
     [](PhysicsScene& s) {
         rt::GameObject* star = PushStarWithSolidChildAtWall(s);
         s.Frames(60);
         EXPECT_LT(star->transform()->position().x, 2.1f) << "stopped by the wall";
     },
     {"Trigger Star<-Wall", "Trigger Wall<-Star", "Collision Collision<-Wall", "Collision Star<-Wall",
      "Collision Wall<-Collision"}},
    {"BodyAddedAtRunTimeWithSolidChildOnAnIgnoredLayerOnlyTriggers",
     [](PhysicsScene& s) {
         s.server().IgnoreLayerCollision(rt::LayerMask::NameToLayer("Eject"), 0);
         rt::GameObject* star = PushStarWithSolidChildAtWall(s);
         s.Frames(90);
         EXPECT_GT(star->transform()->position().x, 4) << "passed through the wall";
     },
     {"Trigger Star<-Wall", "Trigger Wall<-Star"}},
    // Silent pairs.
    {"TwoStaticTriggersMovedIntoEachOtherNeverMeet",
     [](PhysicsScene& s) {
         s.Box(s.Object("A", {0, 0}), {1, 1}, true);
         auto* b = s.Object("B", {3, 0});
         s.Box(b, {1, 1}, true);
         SlideLeft(s, b, 0.05f, 60);
     },
     {}},
    {"KinematicSolidAndStaticSolidNeverMeet",
     [](PhysicsScene& s) {
         s.Box(s.Object("Static", {0, 0}));
         auto* pusher = s.Object("Pusher", {3, 0});
         s.Box(pusher);
         s.Body(pusher, rt::RigidbodyType2D::Kinematic)->setVelocity({-3, 0});
         s.Frames(60);
     },
     {}},
    {"ALayerPairTheMatrixForbidsNeverMeets",
     [](PhysicsScene& s) {
         s.server().IgnoreLayerCollision(10, 11);
         auto* ball = s.Ball("Ball", {0, 0}, {3, 0});
         ball->gameObject()->setLayer(10);
         auto* wall = s.Object("Wall", {2, 0});
         wall->setLayer(11);
         s.Box(wall, {1, 4});
         auto* sensor = s.Object("Sensor", {4, 0});
         sensor->setLayer(11);
         s.Box(sensor, {1, 4}, true);
         s.Frames(60);
         EXPECT_GT(ball->position().x, 2.5f) << "passed through the wall";
     },
     {}},
};

class EventTable : public PhysicsScene, public ::testing::WithParamInterface<Row> {};

TEST_P(EventTable, DeliversEnterEventsToTheRightObjects) {
    GetParam().run(*this);
    EXPECT_THAT(TakeEvents(), UnorderedElementsAreArray(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(Pairs, EventTable, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row>& row) { return row.param.name; });

using ContactEventsTest = PhysicsScene;

TEST_F(ContactEventsTest, CollisionTellsEachSideTheOtherPartyTheNormalThePointsAndTheRelativeVelocity) {
    auto* ball = Ball("Ball", {0, 2}, {0, -4});
    auto* ground = Object("Ground", {0, 0});
    Box(ground, {4, 1});
    ASSERT_TRUE(FramesUntil([&] { return !events.empty(); }));

    const auto& seenByBall = ball->GetComponent<EventProbe>()->collisions;
    const auto& seenByGround = ground->GetComponent<EventProbe>()->collisions;
    ASSERT_EQ(seenByBall.size(), 1u);
    ASSERT_EQ(seenByGround.size(), 1u);
    const rt::Collision2D& hit = seenByBall[0];
    EXPECT_EQ(hit.collider, ground->GetComponent<rt::Collider2D>());
    EXPECT_EQ(hit.rigidbody, nullptr) << "the ground is static";
    EXPECT_EQ(hit.gameObject(), ground);
    EXPECT_EQ(hit.ownCollider, ball->GetComponent<rt::Collider2D>());
    EXPECT_EQ(hit.ownRigidbody, ball);
    EXPECT_NEAR(hit.normal.x, 0, 1e-4);
    EXPECT_NEAR(hit.normal.y, 1, 1e-4) << "pushes the ball up";
    EXPECT_NEAR(hit.relativeVelocity.y, 4, 1e-3) << "the ground's velocity minus the ball's";
    ASSERT_GE(hit.pointCount, 1);
    EXPECT_NEAR(hit.points[0].y, 0.5f, 0.05f) << "on the ground's top face";

    const rt::Collision2D& felt = seenByGround[0];
    EXPECT_EQ(felt.rigidbody, ball);
    EXPECT_EQ(felt.ownRigidbody, nullptr);
    EXPECT_NEAR(felt.normal.y, -1, 1e-4);
    EXPECT_NEAR(felt.relativeVelocity.y, -4, 1e-3);
}

TEST_F(ContactEventsTest, EventsComeAfterTheStepWithTransformsAlreadyWritten) {
    auto* ball = Ball("Ball", {0, 0}, {6, 0});
    auto* wall = Object("Wall", {2, 0});
    Box(wall, {1, 4});
    float seenX = 0;
    ball->GetComponent<EventProbe>()->onCollision = [&](const rt::Collision2D&) {
        seenX = ball->transform()->position().x;
        EXPECT_TRUE(rt::Time::inFixedStep());
    };
    ASSERT_TRUE(FramesUntil([&] { return !events.empty(); }));
    EXPECT_FLOAT_EQ(seenX, ball->position().x) << "the handler sees the body's pose after the step";
}

TEST_F(ContactEventsTest, HandlersMayDestroyDeactivateOrDisableAndTheRestOfTheStepSkipsThem) {
    struct Case {
        const char* name;
        std::function<void(rt::GameObject*)> act;
    };
    for (const Case& c : {Case{"destroy", [](rt::GameObject* self) { rt::Destroy(self); }},
                          Case{"deactivate", [](rt::GameObject* self) { self->SetActive(false); }},
                          Case{"disable the collider", [](rt::GameObject* self) {
                                   self->GetComponent<rt::Collider2D>()->setEnabled(false);
                               }}}) {
        SCOPED_TRACE(c.name);
        rt::Engine local;
        std::vector<std::string> heard;
        // Two balls enter the star in the same step; the first handler to run takes the star away.
        auto* star = rt::GameObject::Create("Star");
        auto* probe = star->AddComponent<EventProbe>(&heard);
        star->AddComponent<EventProbe>(&heard);  // hears only what the first one leaves
        star->AddComponent<rt::CircleCollider2D>()->setIsTrigger(true);
        probe->onTrigger = [&](rt::Collider2D*) { c.act(star); };
        for (float y : {-0.3f, 0.3f}) {
            auto* ball = rt::GameObject::Create("Ball");
            ball->transform()->setPosition({-2, y, 0});
            ball->AddComponent<EventProbe>(&heard);
            ball->AddComponent<rt::Rigidbody2D>()->setGravityScale(0);
            ball->GetComponent<rt::Rigidbody2D>()->setVelocity({3, 0});
            ball->AddComponent<rt::CircleCollider2D>()->setRadius(0.2f);
        }
        for (int i = 0; i < 60; ++i) {
            local.manualClock()->Advance(1.0 / 60);
            local.Step();
        }
        EXPECT_EQ(std::count(heard.begin(), heard.end(), "Trigger Star<-Ball"), 1)
            << "only the first probe heard, once";
        EXPECT_LE(std::count(heard.begin(), heard.end(), "Trigger Ball<-Star"), 1);
    }
}

TEST_F(ContactEventsTest, AnObjectDeactivatedInAHandlerComesBackWhereItsTransformIsAndMeetsAgain) {
    auto* ball = Ball("Ball", {0, 0}, {2, 0});
    auto* target = Object("Target", {1.5f, 0});
    Box(target, {0.5f, 0.5f}, true);
    target->GetComponent<EventProbe>()->onTrigger = [&](rt::Collider2D*) { target->SetActive(false); };
    ASSERT_TRUE(FramesUntil([&] { return !target->activeSelf(); }));
    TakeEvents();

    // Back from the pool, ahead of the ball again.
    target->transform()->setPosition({ball->position().x + 1.5f, 0, 0});
    target->SetActive(true);
    ASSERT_TRUE(FramesUntil([&] { return !target->activeSelf(); }));
    EXPECT_THAT(TakeEvents(), ::testing::Contains("Trigger Target<-Ball"));
    EXPECT_FLOAT_EQ(ball->velocity().x, 2) << "a trigger does not stop the ball";
}

TEST_F(ContactEventsTest, DestroyingAnObjectInsideItsOwnCollisionHandler) {
    auto* ball = Ball("Ball", {0, 0}, {3, 0});
    auto* wall = Object("Wall", {2, 0});
    Box(wall, {1, 4});
    auto* wallProbe = wall->GetComponent<EventProbe>();
    wallProbe->onCollision = [&](const rt::Collision2D&) { rt::Destroy(wall); };
    ball->GetComponent<EventProbe>()->onCollision = [&](const rt::Collision2D&) {
        rt::Destroy(ball->gameObject());
    };
    Frames(60);
    auto heard = TakeEvents();
    EXPECT_EQ(heard.size(), 1u) << "whoever went first ended the pair";
    EXPECT_NE(engine.FindRootObject("Wall") != nullptr, engine.FindRootObject("Ball") != nullptr)
        << "exactly one of the two was destroyed";
    Frames(5);  // the world goes on without it
}

TEST_F(ContactEventsTest, AHandlerMayReparentAndEjectAnItemFromTheBodyItHitThen) {
    // An ice block carrying an item; the ball's hit frees the item, which then flies on its own body.
    auto* ice = Object("Ice", {2, 0});
    Body(ice);
    Box(ice);
    auto* item = Object("Item", {2, 0}, ice);
    Circle(item, 0.2f, true);
    Ball("Ball", {0, 0}, {3, 0});
    ice->GetComponent<EventProbe>()->onCollision = [&](const rt::Collision2D& hit) {
        if (item->transform()->parent() == nullptr) return;
        item->transform()->SetParent(nullptr, true);
        auto* body = item->AddComponent<rt::Rigidbody2D>();
        body->setGravityScale(0);
        body->AddForceAtPosition({0, 3}, hit.rigidbody->position(), rt::ForceMode2D::Impulse);
    };
    ASSERT_TRUE(FramesUntil([&] { return item->transform()->parent() == nullptr; }));
    Frames(30);
    auto* itemBody = item->GetComponent<rt::Rigidbody2D>();
    EXPECT_EQ(item->GetComponent<rt::Collider2D>()->attachedRigidbody(), itemBody);
    EXPECT_NEAR(itemBody->velocity().y, 3, 1e-3) << "mass 1";
    EXPECT_GT(item->transform()->position().y, 1) << "moves on its own";
    EXPECT_NEAR(ice->transform()->position().y, 0, 1e-3);
}

TEST_F(ContactEventsTest, AThrowingHandlerIsLoggedAndTheOtherReceiversStillHear) {
    class Thrower : public rt::Component {
    public:
        void OnTriggerEnter2D(rt::Collider2D*) override { throw std::runtime_error("sticky"); }
    };
    auto* ball = Ball("Ball", {0, 0}, {3, 0});
    auto* star = Object("Star", {1.5f, 0});
    star->AddComponent<Thrower>();
    star->AddComponent<EventProbe>(&events);  // after the thrower
    Circle(star, 0.3f, true);
    rt::Log::Capture log;
    Frames(30);
    EXPECT_TRUE(log.Contains(rt::LogLevel::Error, "Thrower.OnTriggerEnter2D on 'Star': sticky"));
    EXPECT_EQ(std::count(events.begin(), events.end(), "Trigger Star<-Ball"), 2) << "both probes of the star";
    EXPECT_EQ(std::count(events.begin(), events.end(), "Trigger Ball<-Star"), 1);
    EXPECT_FLOAT_EQ(ball->velocity().x, 3);
}

TEST_F(ContactEventsTest, DisabledComponentsDoNotHear) {
    Ball("Ball", {0, 0}, {3, 0});
    auto* star = Object("Star", {1.5f, 0});
    Circle(star, 0.3f, true);
    star->GetComponent<EventProbe>()->setEnabled(false);
    Frames(30);
    EXPECT_THAT(TakeEvents(), UnorderedElementsAreArray({"Trigger Ball<-Star"}));
}

TEST_F(ContactEventsTest, APooledObjectTakenOutAgainInTheSameStepHearsNothingOfItsPreviousLife) {
    // Two balls enter the star in the same step; the first handler parks it and takes it out again far away.
    auto* star = Object("Star", {0, 0});
    Circle(star, 0.3f, true);
    bool recycled = false;
    star->GetComponent<EventProbe>()->onTrigger = [&](rt::Collider2D*) {
        if (std::exchange(recycled, true)) return;
        star->SetActive(false);
        star->transform()->setPosition({40, 40, 0});
        star->SetActive(true);
    };
    Ball("Ball", {-2, -0.2f}, {3, 0});
    Ball("Ball", {-2, 0.2f}, {3, 0});
    ASSERT_TRUE(FramesUntil([&] { return recycled; }));
    Frames(30);
    EXPECT_EQ(std::count(events.begin(), events.end(), "Trigger Star<-Ball"), 1);
    EXPECT_LE(std::count(events.begin(), events.end(), "Trigger Ball<-Star"), 1);
}

TEST_F(ContactEventsTest, AColliderMovedToAnotherBodyWhileOverlappingEntersNoSecondTime) {
    auto* zone = Object("Zone", {0, 0});
    Box(zone, {3, 3}, true);
    auto* ice = Object("Ice", {0, 0});
    Body(ice);
    auto* item = Object("Item", {0, 0}, ice);
    Circle(item, 0.2f);
    auto* other = Object("Other", {0, 0});
    Body(other);
    Frames(2);
    EXPECT_THAT(TakeEvents(), ::testing::Contains("Trigger Zone<-Item"));

    item->transform()->SetParent(other->transform());
    EXPECT_EQ(item->GetComponent<rt::Collider2D>()->attachedRigidbody(),
              other->GetComponent<rt::Rigidbody2D>());
    Frames(5);
    EXPECT_THAT(TakeEvents(), ::testing::IsEmpty()) << "under another body";

    item->transform()->SetParent(nullptr);
    Body(item);
    Frames(5);
    EXPECT_THAT(TakeEvents(), ::testing::IsEmpty()) << "freed onto a body of its own";

    // Out and back in is a new enter.
    item->transform()->setPosition({5, 0, 0});
    Frames(2);
    item->transform()->setPosition({0, 0, 0});
    Frames(2);
    EXPECT_THAT(TakeEvents(), ::testing::Contains("Trigger Zone<-Item"));
}

// Ways a trigger and a sleeping body come together by code.
struct SleeperCase {
    const char* name;
    void (*meet)(PhysicsScene& scene, rt::Rigidbody2D* sleeper);
};

rt::GameObject* Star(PhysicsScene& scene, rt::Vector2 at) {
    auto* star = scene.Object("Star", at);
    scene.Box(star, {0.6f, 0.6f}, true);
    return star;
}

class SleepingBodyTrigger : public PhysicsScene, public ::testing::WithParamInterface<SleeperCase> {};

TEST_P(SleepingBodyTrigger, EntersInTheStepOfTheMoveWithoutWakingTheBody) {
    rt::Rigidbody2D* sleeper = Ball("Sleeper", {0, 0});
    sleeper->setGravityScale(1);
    Frames(1);
    sleeper->Sleep();
    GetParam().meet(*this, sleeper);
    EXPECT_THAT(TakeEvents(), ::testing::IsEmpty()) << "nothing met before the move";
    Frames(1);
    EXPECT_THAT(TakeEvents(),
                ::testing::UnorderedElementsAre("Trigger Star<-Sleeper", "Trigger Sleeper<-Star"));
    Frames(30);
    EXPECT_TRUE(sleeper->IsSleeping());
    sleeper->WakeUp();
    Frames(2);
    EXPECT_THAT(TakeEvents(), ::testing::IsEmpty()) << "waking is no second enter";
}

INSTANTIATE_TEST_SUITE_P(Ways, SleepingBodyTrigger,
                         ::testing::Values(SleeperCase{"StaticTriggerMovedOntoIt",
                                                       [](PhysicsScene& scene, rt::Rigidbody2D*) {
                                                           auto* star = Star(scene, {3, 0});
                                                           scene.Frames(1);
                                                           star->transform()->setPosition({0, 0, 0});
                                                       }},
                                           SleeperCase{"RestingKinematicTriggerMovedOntoIt",
                                                       [](PhysicsScene& scene, rt::Rigidbody2D*) {
                                                           auto* star = Star(scene, {3, 0});
                                                           auto* body = scene.Body(
                                                               star, rt::RigidbodyType2D::Kinematic);
                                                           EXPECT_TRUE(scene.FramesUntil(
                                                               [&] { return body->IsSleeping(); }));
                                                           star->transform()->setPosition({0, 0, 0});
                                                       }},
                                           SleeperCase{"ItMovedIntoATrigger",
                                                       [](PhysicsScene& scene, rt::Rigidbody2D* sleeper) {
                                                           Star(scene, {3, 0});
                                                           scene.Frames(1);
                                                           sleeper->transform()->setPosition({3, 0, 0});
                                                       }}),
                         [](const auto& param) { return std::string(param.param.name); });

// Code sweeps a trigger along a row of sleeping bodies in short moves with rests between them, and leaves it
// on one: each body it reaches enters once, however often the trigger stops on it, the ones it never
// reaches hear nothing, and none wakes.
TEST_F(ContactEventsTest, ATriggerSweptAlongSleepingBodiesEntersEachItReachesOnce) {
    std::vector<rt::Rigidbody2D*> row;
    for (int i = 0; i < 6; ++i) row.push_back(Ball("Sleeper" + std::to_string(i), {2.0f * i, 0}));
    Frames(1);
    for (rt::Rigidbody2D* sleeper : row) sleeper->Sleep();
    auto* star = Star(*this, {-2, 0});
    Frames(1);
    for (float x = -2; x <= 6; x += 0.25f) {
        star->transform()->setPosition({x, 0, 0});
        Frames(3);  // resting between the moves
    }
    Frames(30);
    std::vector<std::string> expected;
    for (int i = 0; i < 4; ++i) {
        expected.push_back("Trigger Star<-Sleeper" + std::to_string(i));
        expected.push_back("Trigger Sleeper" + std::to_string(i) + "<-Star");
    }
    EXPECT_THAT(TakeEvents(), ::testing::UnorderedElementsAreArray(expected));
    for (rt::Rigidbody2D* sleeper : row) EXPECT_TRUE(sleeper->IsSleeping()) << sleeper->name();
}

// Nothing moves, but the pair's layers stop meeting and meet again: that is a new enter, as it is between
// awake bodies.
TEST_F(ContactEventsTest, ATriggerRestingOnASleepingBodyEntersAgainWhenTheirLayersMeetAgain) {
    server().IgnoreLayerCollision(0, 10);
    rt::Rigidbody2D* sleeper = Ball("Sleeper", {0, 0});
    Frames(1);
    sleeper->Sleep();
    auto* star = Star(*this, {3, 0});
    Frames(1);
    star->transform()->setPosition({0, 0, 0});
    Frames(5);
    EXPECT_THAT(TakeEvents(), ::testing::SizeIs(2));
    for (int layer : {10, 0}) {
        star->setLayer(layer);
        Frames(5);
    }
    EXPECT_THAT(TakeEvents(),
                ::testing::UnorderedElementsAre("Trigger Star<-Sleeper", "Trigger Sleeper<-Star"));
    EXPECT_TRUE(sleeper->IsSleeping());
}

TEST_F(ContactEventsTest, AThrowingParentChangeHandlerStaysInsideSetParentAndTheColliderStillMoves) {
    class Thrower : public rt::Component {
    public:
        void OnTransformParentChanged() override { throw std::runtime_error("dizzy"); }
    };
    auto* first = Object("First", {0, 0});
    Body(first);
    auto* second = Object("Second", {4, 0});
    auto* secondBody = Body(second);
    auto* item = Object("Item", {0, 0}, first);
    item->AddComponent<Thrower>();
    auto* collider = Circle(item, 0.2f);
    rt::Log::Capture log;
    EXPECT_NO_THROW(item->transform()->SetParent(second->transform()));
    EXPECT_TRUE(
        log.Contains(rt::LogLevel::Error, "Thrower.OnTransformParentChanged on 'Second/Item': dizzy"));
    EXPECT_EQ(collider->attachedRigidbody(), secondBody);
}

}  // namespace
}  // namespace physics_test
