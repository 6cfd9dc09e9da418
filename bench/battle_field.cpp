// A battle-like field through the runtime's frame against bare Box2D doing the same work, in the same run:
// 10 dynamic lollipops bouncing on 4 static plates with clamped velocities, 130 bodiless trigger targets
// under an anchor, moved and turned every frame by writing their transforms, 20 dynamic ice blocks whose
// velocity is set every step, and recycle walls on a kinematic body that wrap whatever reaches them.
// 3,600 frames at 1/60 s per repetition. Prints runtime time / bare time.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "bench/BenchmarkRatio.h"
#include "runtime/core/Engine.h"
#include "runtime/core/GameObject.h"
#include "runtime/physics/BoxCollider2D.h"
#include "runtime/physics/CircleCollider2D.h"
#include "runtime/physics/Collision2D.h"
#include "runtime/physics/PhysicsMaterial2D.h"
#include "runtime/physics/Rigidbody2D.h"

namespace {

constexpr int kFrames = 3600;
constexpr float kStep = 1.0f / 60;
constexpr float kRadiansPerDegree = std::numbers::pi_v<float> / 180;
constexpr int kLollipops = 10, kPlates = 4, kTargets = 130, kIceBlocks = 20;
constexpr float kLollipopRadius = 0.35f, kMaxSpeed = 11;
constexpr float kTargetRadius = 0.3f, kTargetSize = 0.55f, kTargetReach = 4.9f;
constexpr float kIceSize = 0.7f;
constexpr float kWrapX = 4.8f, kRespawnY = 7;

// Everything both sides place and drive, in world units and degrees.
struct Layout {
    struct Pose {
        float x, y, degrees;
    };
    static Pose Lollipop(int i) {
        return {-4.5f + static_cast<float>(i), 2.0f + static_cast<float>(i % 3), 0};
    }
    static Pose Plate(int i) { return {-3.75f + 2.5f * static_cast<float>(i), -5, i % 2 ? -8.0f : 8.0f}; }
    static b2Vec2 PlateSize() { return {2.4f, 0.25f}; }
    static Pose Target(int i) {
        return {-4.5f + 0.75f * static_cast<float>(i % 13), -3.5f + 1.1f * static_cast<float>(i / 13), 0};
    }
    static bool TargetIsCircle(int i) { return i % 2 == 0; }
    static float TargetSpeed(int i) {
        return (0.5f + 0.1f * static_cast<float>(i % 7)) * ((i / 13) % 2 ? -1.0f : 1.0f);
    }
    static float TargetSpin(int i) { return 30.0f + static_cast<float>(i); }
    static Pose Ice(int i) {
        return {-4 + 2.0f * static_cast<float>(i % 5), -2 + 2.0f * static_cast<float>(i / 5), 0};
    }
    static b2Vec2 IceVelocity(int i, int step) {
        float direction = (i / 5) % 2 ? -1.0f : 1.0f;
        return {1.5f * direction, 0.8f * std::sin(0.05f * static_cast<float>(step) + static_cast<float>(i))};
    }
    // Left, right, bottom, top: centre and size, on the kinematic body at the origin.
    struct Wall {
        b2Vec2 centre, size;
    };
    static std::vector<Wall> Walls() {
        return {{{-6, 0}, {1, 20}}, {{6, 0}, {1, 20}}, {{0, -9.9f}, {14, 1}}, {{0, 9.9f}, {14, 1}}};
    }
};

float Advance(float x, float speed) {
    x += speed * kStep;
    if (x > kTargetReach) x -= 2 * kTargetReach;
    if (x < -kTargetReach) x += 2 * kTargetReach;
    return x;
}

b2Vec2 Clamped(b2Vec2 velocity) {
    float speed = velocity.Length();
    return speed > kMaxSpeed ? (kMaxSpeed / speed) * velocity : velocity;
}

// Where a recycle wall sends a body that reached it; false for the top wall (it keeps going).
bool Recycled(int wall, b2Vec2 position, b2Vec2 velocity, b2Vec2& newPosition, b2Vec2& newVelocity) {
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

// The runtime side ------------------------------------------------------------------------------------

struct Tally {
    long triggers = 0, collisions = 0, recycles = 0, steps = 0;
};

class Counted : public rt::Component {
public:
    explicit Counted(Tally* tally) : _tally(tally) {}
    void OnTriggerEnter2D(rt::Collider2D*) override { ++_tally->triggers; }
    void OnCollisionEnter2D(const rt::Collision2D&) override { ++_tally->collisions; }

private:
    Tally* _tally;
};

class RecycleWall : public rt::Component {
public:
    RecycleWall(int side, Tally* tally) : _side(side), _tally(tally) {}
    void OnTriggerEnter2D(rt::Collider2D* other) override {
        rt::Rigidbody2D* body = other->attachedRigidbody();
        if (!body || body->bodyType() != rt::RigidbodyType2D::Dynamic) return;
        rt::Vector2 position = body->position(), velocity = body->velocity();
        b2Vec2 newPosition, newVelocity;
        if (!Recycled(_side, {position.x, position.y}, {velocity.x, velocity.y}, newPosition, newVelocity))
            return;
        body->transform()->setPosition({newPosition.x, newPosition.y, 0});
        body->setVelocity({newVelocity.x, newVelocity.y});
        ++_tally->recycles;
    }

private:
    int _side;
    Tally* _tally;
};

class Drifter : public rt::Component {
public:
    Drifter(float speed, float spin) : _speed(speed), _spin(spin) {}
    void Update() override {
        rt::Transform* own = transform();
        rt::Vector3 position = own->position();
        own->setPosition({Advance(position.x, _speed), position.y, 0});
        own->setEulerAngles({0, 0, own->eulerAngles().z + _spin * kStep});
    }

private:
    float _speed, _spin;
};

class FieldDriver : public rt::Component {
public:
    FieldDriver(Tally* tally, std::vector<rt::Rigidbody2D*> lollipops, std::vector<rt::Rigidbody2D*> ice)
        : _tally(tally), _lollipops(std::move(lollipops)), _ice(std::move(ice)) {}
    void FixedUpdate() override {
        int step = static_cast<int>(_tally->steps++);
        for (size_t i = 0; i < _ice.size(); ++i) {
            b2Vec2 velocity = Layout::IceVelocity(static_cast<int>(i), step);
            _ice[i]->setVelocity({velocity.x, velocity.y});
        }
        for (rt::Rigidbody2D* lollipop : _lollipops) {
            rt::Vector2 velocity = lollipop->velocity();
            b2Vec2 clamped = Clamped({velocity.x, velocity.y});
            if (clamped.x != velocity.x || clamped.y != velocity.y)
                lollipop->setVelocity({clamped.x, clamped.y});
        }
    }

private:
    Tally* _tally;
    std::vector<rt::Rigidbody2D*> _lollipops, _ice;
};

std::shared_ptr<rt::PhysicsMaterial2D> Material(float friction, float bounciness) {
    auto material = std::make_shared<rt::PhysicsMaterial2D>();
    material->friction = friction;
    material->bounciness = bounciness;
    return material;
}

void RuntimeField(benchmark::State& state) {
    rt::Engine engine;
    Tally tally;
    auto bouncy = Material(0.2f, 0.9f);
    for (int i = 0; i < kPlates; ++i) {
        Layout::Pose pose = Layout::Plate(i);
        auto* plate = rt::GameObject::Create("Plate");
        plate->transform()->setPosition({pose.x, pose.y, 0});
        plate->AddComponent<Counted>(&tally);
        plate->transform()->setEulerAngles({0, 0, pose.degrees});
        plate->AddComponent<rt::BoxCollider2D>()->setSize({Layout::PlateSize().x, Layout::PlateSize().y});
    }
    std::vector<rt::Rigidbody2D*> lollipops, ice;
    for (int i = 0; i < kLollipops; ++i) {
        Layout::Pose pose = Layout::Lollipop(i);
        auto* lollipop = rt::GameObject::Create("Lollipop");
        lollipop->transform()->setPosition({pose.x, pose.y, 0});
        lollipop->AddComponent<Counted>(&tally);
        lollipops.push_back(lollipop->AddComponent<rt::Rigidbody2D>());
        auto* circle = lollipop->AddComponent<rt::CircleCollider2D>();
        circle->setRadius(kLollipopRadius);
        circle->setSharedMaterial(bouncy);
    }
    auto* anchor = rt::GameObject::Create("TargetAnchor");
    for (int i = 0; i < kTargets; ++i) {
        Layout::Pose pose = Layout::Target(i);
        auto* target = rt::GameObject::Create("Target", anchor->transform());
        target->transform()->setPosition({pose.x, pose.y, 0});
        target->AddComponent<Counted>(&tally);
        target->AddComponent<Drifter>(Layout::TargetSpeed(i), Layout::TargetSpin(i));
        rt::Collider2D* collider = nullptr;
        if (Layout::TargetIsCircle(i)) {
            auto* circle = target->AddComponent<rt::CircleCollider2D>();
            circle->setRadius(kTargetRadius);
            collider = circle;
        } else {
            auto* box = target->AddComponent<rt::BoxCollider2D>();
            box->setSize({kTargetSize, kTargetSize});
            collider = box;
        }
        collider->setIsTrigger(true);
    }
    for (int i = 0; i < kIceBlocks; ++i) {
        Layout::Pose pose = Layout::Ice(i);
        auto* block = rt::GameObject::Create("Ice");
        block->transform()->setPosition({pose.x, pose.y, 0});
        block->AddComponent<Counted>(&tally);
        auto* body = block->AddComponent<rt::Rigidbody2D>();
        body->setGravityScale(0);
        ice.push_back(body);
        block->AddComponent<rt::BoxCollider2D>()->setSize({kIceSize, kIceSize});
    }
    auto* walls = rt::GameObject::Create("Walls");
    walls->AddComponent<rt::Rigidbody2D>()->setBodyType(rt::RigidbodyType2D::Kinematic);
    int side = 0;
    for (const Layout::Wall& wall : Layout::Walls()) {
        auto* object = rt::GameObject::Create("Wall", walls->transform());
        object->transform()->setLocalPosition({wall.centre.x, wall.centre.y, 0});
        object->AddComponent<RecycleWall>(side++, &tally);
        auto* box = object->AddComponent<rt::BoxCollider2D>();
        box->setSize({wall.size.x, wall.size.y});
        box->setIsTrigger(true);
    }
    rt::GameObject::Create("Driver")->AddComponent<FieldDriver>(&tally, lollipops, ice);
    engine.manualClock()->Advance(kStep);
    engine.Step();  // the first frame wakes and starts everything
    for (auto _ : state) {
        for (int frame = 0; frame < kFrames; ++frame) {
            engine.manualClock()->Advance(kStep);
            engine.Step();
        }
    }
    state.counters["steps"] = static_cast<double>(tally.steps);
    state.counters["triggers"] = static_cast<double>(tally.triggers);
    state.counters["collisions"] = static_cast<double>(tally.collisions);
    state.counters["recycles"] = static_cast<double>(tally.recycles);
}

// The bare side -------------------------------------------------------------------------------------

void BareBox2DField(benchmark::State& state) {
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
        std::vector<Begun> begun;
        void BeginContact(b2Contact* contact) override {
            b2Fixture* a = contact->GetFixtureA();
            b2Fixture* b = contact->GetFixtureB();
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
        unitMass(lollipop, 0.5f * kLollipopRadius * kLollipopRadius);
        lollipops.push_back(lollipop);
    }
    std::vector<Layout::Pose> targetPoses;
    for (int i = 0; i < kTargets; ++i) {
        targetPoses.push_back(Layout::Target(i));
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
        block->SetGravityScale(0);
        b2PolygonShape box;
        box.SetAsBox(kIceSize / 2, kIceSize / 2);
        fixture(block, box, tag(Kind::Ice, i), false, 0.4f, 0);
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
    auto hear = [&](const Listener::Begun& begun, Tag* own, Tag* other) {
        if (own->kind != Kind::Wall) {
            ++(begun.sensor ? tally.triggers : tally.collisions);
            return;
        }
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
            int step = static_cast<int>(tally.steps++);
            for (size_t i = 0; i < ice.size(); ++i)
                ice[i]->SetLinearVelocity(Layout::IceVelocity(static_cast<int>(i), step));
            for (b2Body* lollipop : lollipops) {
                b2Vec2 velocity = lollipop->GetLinearVelocity();
                b2Vec2 clamped = Clamped(velocity);
                if (clamped.x != velocity.x || clamped.y != velocity.y) lollipop->SetLinearVelocity(clamped);
            }
            world.Step(kStep, 8, 3);
            for (size_t i = 0; i < lollipops.size(); ++i) written[i] = lollipops[i]->GetPosition();
            for (size_t i = 0; i < ice.size(); ++i) written[lollipops.size() + i] = ice[i]->GetPosition();
            benchmark::DoNotOptimize(written.data());
            for (const Listener::Begun& begun : listener.begun) {
                hear(begun, begun.a, begun.b);
                hear(begun, begun.b, begun.a);
            }
            listener.begun.clear();
            for (size_t i = 0; i < targets.size(); ++i) {
                Layout::Pose& pose = targetPoses[i];
                pose.x = Advance(pose.x, Layout::TargetSpeed(static_cast<int>(i)));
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

// One repetition is the whole field; the two sides' repetitions are interleaved and compared by medians.
BENCHMARK(RuntimeField)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(11)
    ->ReportAggregatesOnly(true);
BENCHMARK(BareBox2DField)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(11)
    ->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    return bench::RunAndReportRatio(argc, argv, "RuntimeField", "BareBox2DField",
                                    "battle-like field through the runtime against bare Box2D", 1.3);
}
