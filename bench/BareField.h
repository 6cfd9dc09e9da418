/*
 * Builds a Box2D world from fixed formulas and steps it under a benchmark, counting what its
 * contacts cause. Each fixture carries a pointer to a tag that names its kind and index. The
 * contact listener only queues pairs of tags during a step; once the step is over the queue is
 * drained, counted, and used to move bodies that reached a wall. Layout, Advance, Clamped and
 * Recycled hold the placing and driving rules apart from the Box2D loop, so another benchmark can
 * run the same field.
 */
#pragma once
// The battle-like field on bare Box2D, the baseline the field benchmarks compare the runtime and the game
// against: 10 dynamic lollipops bouncing on 4 static plates with clamped velocities, 130 bodiless trigger
// targets moved and turned every frame by writing their transforms, 20 dynamic ice blocks whose velocity
// is set every step, and recycle walls on a kinematic body that wrap whatever reaches them. 3,600 frames
// at 1/60 s per repetition.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <utility>
#include <vector>

namespace bench::field {

constexpr int kFrames = 3600;
constexpr float kStep = 1.0f / 60;
constexpr float kRadiansPerDegree = std::numbers::pi_v<float> / 180;
constexpr int kLollipops = 10, kPlates = 4, kTargets = 130, kIceBlocks = 20;
constexpr float kLollipopRadius = 0.35f, kMaxSpeed = 11;
constexpr float kTargetRadius = 0.3f, kTargetSize = 0.55f, kTargetReach = 4.9f;
constexpr float kIceSize = 0.7f;
// Both lie clear of the walls, whose inner faces are at 5.5 and 9.4. A block sent to x 4.8 reaches
// at most about 5.3 even when turned, so it does not touch the opposite wall on arrival.
constexpr float kWrapX = 4.8f, kRespawnY = 7;

// Everything both sides place and drive, in world units and degrees.
struct Layout {
    struct Pose {
        float x, y, degrees;
    };
    // One row from x -4.5 to 4.5 with heights cycling through 2, 3 and 4; lollipop 4 starts at
    // (-0.5, 3).
    static Pose Lollipop(int i) {
        return {-4.5f + static_cast<float>(i), 2.0f + static_cast<float>(i % 3), 0};
    }
    static Pose Plate(int i) { return {-3.75f + 2.5f * static_cast<float>(i), -5, i % 2 ? -8.0f : 8.0f}; }
    static b2Vec2 PlateSize() { return {2.4f, 0.25f}; }
    // Fills rows of 13 from the bottom, ten rows for 130 targets. Target 30 is column 4 of row 2,
    // at x -4.5 + 3 = -1.5 and y -3.5 + 2.2 = -1.3.
    static Pose Target(int i) {
        return {-4.5f + 0.75f * static_cast<float>(i % 13), -3.5f + 1.1f * static_cast<float>(i / 13), 0};
    }
    static bool TargetIsCircle(int i) { return i % 2 == 0; }
    // Units per second, from 0.5 to 1.1, with every second row going left. Target 30 gets 0.5 +
    // 0.2 = 0.7, to the right as row 2 is even.
    static float TargetSpeed(int i) {
        return (0.5f + 0.1f * static_cast<float>(i % 7)) * ((i / 13) % 2 ? -1.0f : 1.0f);
    }
    static float TargetSpin(int i) { return 30.0f + static_cast<float>(i); }
    static Pose Ice(int i) {
        return {-4 + 2.0f * static_cast<float>(i % 5), -2 + 2.0f * static_cast<float>(i / 5), 0};
    }
    // Rows of five slide left or right by turns while each block bobs on a sine. Adding `i` shifts
    // the phase, so the blocks do not bob together; a full swing takes about 126 steps.
    static b2Vec2 IceVelocity(int i, int step) {
        float direction = (i / 5) % 2 ? -1.0f : 1.0f;
        return {1.5f * direction, 0.8f * std::sin(0.05f * static_cast<float>(step) + static_cast<float>(i))};
    }
    // Left, right, bottom, top: centre and size, on the kinematic body at the origin.
    struct Wall {
        b2Vec2 centre, size;
    };
    // The order is a contract: a wall's place in this list becomes its tag index, which Recycled
    // switches on.
    static std::vector<Wall> Walls() {
        return {{{-6, 0}, {1, 20}}, {{6, 0}, {1, 20}}, {{0, -9.9f}, {14, 1}}, {{0, 9.9f}, {14, 1}}};
    }
};

// Shifts by the whole span, so the overshoot is kept: 4.895 at speed 1.1 becomes about 4.913 and
// wraps to about -4.887. One wrap is enough because a step moves a target far less than the span
// of 9.8.
inline float Advance(float x, float speed) {
    x += speed * kStep;
    if (x > kTargetReach) x -= 2 * kTargetReach;
    if (x < -kTargetReach) x += 2 * kTargetReach;
    return x;
}

// Scales both parts alike, so the direction stays: (0, -22) has speed 22 and becomes (0, -11). A
// zero velocity skips the division.
inline b2Vec2 Clamped(b2Vec2 velocity) {
    float speed = velocity.Length();
    return speed > kMaxSpeed ? (kMaxSpeed / speed) * velocity : velocity;
}

// Where a recycle wall sends a body that reached it; false for the top wall (it keeps going).
inline bool Recycled(int wall, b2Vec2 position, b2Vec2 velocity, b2Vec2& newPosition, b2Vec2& newVelocity) {
    // The side walls pass the velocity on unchanged; only the bottom one clears its vertical part,
    // so a body starts its next fall from rest. When the answer is false, `newPosition` is not
    // written.
    newVelocity = velocity;
    switch (wall) {
        case 0:
            newPosition = {kWrapX, position.y};
            return true;
        case 1:
            newPosition = {-kWrapX, position.y};
            return true;
        case 2:
            newPosition = {position.x, kRespawnY};
            newVelocity = {velocity.x, 0};
            return true;
        default:
            return false;
    }
}

// Triggers and collisions count the sides that hear a contact, not the contacts, so a lollipop
// meeting a target adds two triggers.
struct Tally {
    long triggers = 0, collisions = 0, recycles = 0, steps = 0;
};

inline void BareBox2DField(benchmark::State& state) {
    enum class Kind { Lollipop, Plate, Target, Ice, Wall };
    struct Tag {
        Kind kind;
        int index;
    };
    struct Listener : b2ContactListener {
        struct Begun {
            Tag* a;
            Tag* b;
            bool sensor;
        };
        // Contacts wait here because Box2D locks the world during a step, and bodies may not be
        // moved from inside its callbacks.
        std::vector<Begun> begun;
        void BeginContact(b2Contact* contact) override {
            b2Fixture* a = contact->GetFixtureA();
            b2Fixture* b = contact->GetFixtureB();
            // Sensors produce no contact points, so the manifold is worked out for solid pairs
            // alone. DoNotOptimize keeps the compiler from dropping this otherwise unused work.
            if (!a->IsSensor() && !b->IsSensor()) {
                b2WorldManifold manifold;  // the runtime reports normal, points and velocities
                contact->GetWorldManifold(&manifold);
                benchmark::DoNotOptimize(manifold);
            }
            begun.push_back({reinterpret_cast<Tag*>(a->GetUserData().pointer),
                             reinterpret_cast<Tag*>(b->GetUserData().pointer),
                             a->IsSensor() || b->IsSensor()});
        }
    };
    b2World world({0, -9.81f});
    Listener listener;
    world.SetContactListener(&listener);
    std::vector<Tag> tags;
    // Box2D keeps the addresses of these tags, so the vector must not reallocate. The last 4 is
    // for the walls, 168 tags in all; a new kind of fixture has to be added to this sum.
    tags.reserve(kLollipops + kPlates + kTargets + kIceBlocks + 4);
    auto tag = [&](Kind kind, int index) {
        tags.push_back({kind, index});
        return reinterpret_cast<uintptr_t>(&tags.back());
    };
    auto body = [&](b2BodyType type, Layout::Pose pose) {
        b2BodyDef definition;
        definition.type = type;
        definition.position = {pose.x, pose.y};
        definition.angle = pose.degrees * kRadiansPerDegree;
        definition.angularDamping = 0.05f;
        return world.CreateBody(&definition);
    };
    // Density 0 means the shape brings no mass; dynamic bodies get theirs from unitMass. Box2D
    // clones the shape, so callers may pass one from the stack.
    auto fixture = [](b2Body* on, const b2Shape& shape, uintptr_t user, bool sensor, float friction,
                      float restitution) {
        b2FixtureDef definition;
        definition.shape = &shape;
        definition.density = 0;
        definition.isSensor = sensor;
        definition.friction = friction;
        definition.restitution = restitution;
        definition.userData.pointer = user;
        on->CreateFixture(&definition);
    };
    auto unitMass = [](b2Body* on, float inertia) {
        b2MassData mass{1, {0, 0}, inertia};
        on->SetMassData(&mass);
    };
    for (int i = 0; i < kPlates; ++i) {
        b2PolygonShape box;
        box.SetAsBox(Layout::PlateSize().x / 2, Layout::PlateSize().y / 2);
        fixture(body(b2_staticBody, Layout::Plate(i)), box, tag(Kind::Plate, i), false, 0.4f, 0);
    }
    std::vector<b2Body*> lollipops, targets, ice;
    for (int i = 0; i < kLollipops; ++i) {
        b2Body* lollipop = body(b2_dynamicBody, Layout::Lollipop(i));
        b2CircleShape circle;
        circle.m_radius = kLollipopRadius;
        fixture(lollipop, circle, tag(Kind::Lollipop, i), false, 0.2f, 0.9f);
        // The inertia of a solid disc, half the mass times the radius squared: 0.5 * 0.35 * 0.35 =
        // 0.06125 for mass 1.
        unitMass(lollipop, 0.5f * kLollipopRadius * kLollipopRadius);
        lollipops.push_back(lollipop);
    }
    // These poses are the source for the targets: each frame advances them and writes them to the
    // bodies, and nothing is read back.
    std::vector<Layout::Pose> targetPoses;
    for (int i = 0; i < kTargets; ++i) {
        targetPoses.push_back(Layout::Target(i));
        // A static body takes no part in the solver, yet its transform can still be set. Box2D
        // makes no contact between two bodies that are not dynamic, so targets meet only lollipops
        // and ice, not plates, walls or each other.
        b2Body* target = body(b2_staticBody, targetPoses.back());
        b2CircleShape circle;
        circle.m_radius = kTargetRadius;
        b2PolygonShape box;
        box.SetAsBox(kTargetSize / 2, kTargetSize / 2);
        const b2Shape& shape = Layout::TargetIsCircle(i) ? static_cast<const b2Shape&>(circle) : box;
        fixture(target, shape, tag(Kind::Target, i), true, 0.4f, 0);
        targets.push_back(target);
    }
    for (int i = 0; i < kIceBlocks; ++i) {
        b2Body* block = body(b2_dynamicBody, Layout::Ice(i));
        // Without this, gravity would be added to the velocity set before each step and the blocks
        // would sink from their course.
        block->SetGravityScale(0);
        b2PolygonShape box;
        box.SetAsBox(kIceSize / 2, kIceSize / 2);
        fixture(block, box, tag(Kind::Ice, i), false, 0.4f, 0);
        // The inertia of a square plate of mass 1, side squared over 6: 0.49 / 6 is about 0.082.
        unitMass(block, kIceSize * kIceSize / 6);
        ice.push_back(block);
    }
    b2Body* walls = body(b2_kinematicBody, {0, 0, 0});
    int side = 0;
    for (const Layout::Wall& wall : Layout::Walls()) {
        b2PolygonShape box;
        box.SetAsBox(wall.size.x / 2, wall.size.y / 2, wall.centre, 0);
        fixture(walls, box, tag(Kind::Wall, side++), true, 0.4f, 0);
    }

    Tally tally;
    std::vector<b2Vec2> written(lollipops.size() + ice.size());
    // Handles one side of a contact, and the loop below calls it for both. A lollipop at a side
    // wall therefore counts one trigger from its own side and one recycle from the wall's.
    auto hear = [&](const Listener::Begun& begun, Tag* own, Tag* other) {
        if (own->kind != Kind::Wall) {
            ++(begun.sensor ? tally.triggers : tally.collisions);
            return;
        }
        // The index is looked up in one of two lists, so any other kind must be turned away first.
        if (other->kind != Kind::Lollipop && other->kind != Kind::Ice) return;
        b2Body* moved = (other->kind == Kind::Lollipop ? lollipops : ice)[static_cast<size_t>(other->index)];
        b2Vec2 newPosition, newVelocity;
        if (!Recycled(own->index, moved->GetPosition(), moved->GetLinearVelocity(), newPosition, newVelocity))
            return;
        moved->SetTransform(newPosition, moved->GetAngle());
        moved->SetLinearVelocity(newVelocity);
        ++tally.recycles;
    };
    for (auto _ : state) {
        for (int frame = 0; frame < kFrames; ++frame) {
            // Runs on across frames, so the sine that drives the ice has no jumps.
            int step = static_cast<int>(tally.steps++);
            for (size_t i = 0; i < ice.size(); ++i)
                ice[i]->SetLinearVelocity(Layout::IceVelocity(static_cast<int>(i), step));
            for (b2Body* lollipop : lollipops) {
                b2Vec2 velocity = lollipop->GetLinearVelocity();
                b2Vec2 clamped = Clamped(velocity);
                if (clamped.x != velocity.x || clamped.y != velocity.y) lollipop->SetLinearVelocity(clamped);
            }
            // Velocities are set before the step so that it moves the bodies with them. A bounce
            // inside the step may pass the speed limit until the next frame clamps it.
            world.Step(kStep, 8, 3);
            // Copies the 30 dynamic positions, lollipops first, before any recycling moves a body.
            for (size_t i = 0; i < lollipops.size(); ++i) written[i] = lollipops[i]->GetPosition();
            for (size_t i = 0; i < ice.size(); ++i) written[lollipops.size() + i] = ice[i]->GetPosition();
            benchmark::DoNotOptimize(written.data());
            for (const Listener::Begun& begun : listener.begun) {
                hear(begun, begun.a, begun.b);
                hear(begun, begun.b, begun.a);
            }
            // Otherwise the next frame would hear these contacts again; the vector keeps its
            // capacity for reuse.
            listener.begun.clear();
            for (size_t i = 0; i < targets.size(); ++i) {
                Layout::Pose& pose = targetPoses[i];
                pose.x = Advance(pose.x, Layout::TargetSpeed(static_cast<int>(i)));
                // Keeps the angle below a full turn, so it does not grow and lose precision:
                // target 0 turns 0.5 degrees a frame, and 359.5 goes to 0.
                pose.degrees =
                    std::fmod(pose.degrees + Layout::TargetSpin(static_cast<int>(i)) * kStep, 360.0f);
                targets[i]->SetTransform({pose.x, pose.y}, pose.degrees * kRadiansPerDegree);
            }
        }
    }
    state.counters["steps"] = static_cast<double>(tally.steps);
    state.counters["triggers"] = static_cast<double>(tally.triggers);
    state.counters["collisions"] = static_cast<double>(tally.collisions);
    state.counters["recycles"] = static_cast<double>(tally.recycles);
}

// Registers a field measured against this baseline and the baseline itself, alike: one repetition is the
// whole field, and the two sides' repetitions are interleaved and compared by medians.
inline void RegisterAgainstBaseline(const char* measured, void (*run)(benchmark::State&)) {
    // Each repetition calls the function anew and so starts from a fresh world. Eleven is odd, so
    // the median is the time of one real repetition, not the mean of two.
    for (auto [name, function] : {std::pair{measured, run}, {"BareBox2DField", &BareBox2DField}})
        benchmark::RegisterBenchmark(name, function)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1)
            ->Repetitions(11)
            ->ReportAggregatesOnly(true);
}

}  // namespace bench::field
