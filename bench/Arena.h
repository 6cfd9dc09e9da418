#pragma once
// The arena the physics step benchmarks drive, built once through the runtime and once on bare Box2D: 50
// circles in a walled box among 200 trigger boxes that their transforms move every step. How the circles
// move (free bouncing, or falling to rest and sleeping) is the caller's choice of gravity and surface.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <memory>
#include <random>
#include <utility>
#include <vector>

#include "runtime/core/Engine.h"
#include "runtime/core/GameObject.h"
#include "runtime/physics/BoxCollider2D.h"
#include "runtime/physics/CircleCollider2D.h"
#include "runtime/physics/PhysicsMaterial2D.h"
#include "runtime/physics/PhysicsServer.h"
#include "runtime/physics/Rigidbody2D.h"

namespace bench::arena {

constexpr float kStep = 1.0f / 60;
constexpr float kHalfField = 10;
constexpr float kRadius = 0.3f;
constexpr float kTriggerSize = 0.5f;

struct Surface {
    float gravity, friction, bounciness;  // gravity pulls down
};

struct Mover {
    float x, y, speed;
    void Advance() {
        x += speed * kStep;
        if (x > kHalfField - 0.5f) x -= 2 * (kHalfField - 0.5f);
        if (x < -(kHalfField - 0.5f)) x += 2 * (kHalfField - 0.5f);
    }
};

// Where everything starts; both sides draw the same numbers.
struct Scene {
    std::vector<b2Vec2> circlePositions, circleVelocities;
    std::vector<Mover> triggers;

    Scene() {
        std::mt19937 random(7);
        std::uniform_real_distribution<float> place(-kHalfField + 1, kHalfField - 1), speed(-4, 4);
        for (int i = 0; i < 50; ++i) {
            circlePositions.push_back({place(random), place(random)});
            circleVelocities.push_back({speed(random), speed(random)});
        }
        for (int i = 0; i < 200; ++i) triggers.push_back({place(random), place(random), speed(random) / 2});
    }
    // Left, right, bottom, top: centre and half size.
    static std::vector<std::pair<b2Vec2, b2Vec2>> Walls() {
        return {{{-kHalfField - 0.5f, 0}, {0.5f, kHalfField + 1}},
                {{kHalfField + 0.5f, 0}, {0.5f, kHalfField + 1}},
                {{0, -kHalfField - 0.5f}, {kHalfField + 1, 0.5f}},
                {{0, kHalfField + 0.5f}, {kHalfField + 1, 0.5f}}};
    }
};

class HitCounter : public rt::Component {
public:
    long hits = 0;
    void OnTriggerEnter2D(rt::Collider2D*) override { ++hits; }
};

// The arena as components, in an engine of its own.
class RuntimeArena {
public:
    explicit RuntimeArena(const Surface& surface) {
        _server.setGravity({0, -surface.gravity});
        auto material = std::make_shared<rt::PhysicsMaterial2D>();
        material->bounciness = surface.bounciness;
        material->friction = surface.friction;
        auto* walls = rt::GameObject::Create("Walls");
        for (auto [centre, half] : Scene::Walls()) {
            auto* wall = rt::GameObject::Create("Wall", walls->transform());
            wall->transform()->setPosition({centre.x, centre.y, 0});
            auto* box = wall->AddComponent<rt::BoxCollider2D>();
            box->setSize({2 * half.x, 2 * half.y});
            box->setSharedMaterial(material);
        }
        for (size_t i = 0; i < _scene.circlePositions.size(); ++i) {
            auto* ball = Parked("Ball");
            ball->transform()->setPosition({_scene.circlePositions[i].x, _scene.circlePositions[i].y, 0});
            _counters.push_back(ball->AddComponent<HitCounter>());
            auto* body = ball->AddComponent<rt::Rigidbody2D>();
            body->setVelocity({_scene.circleVelocities[i].x, _scene.circleVelocities[i].y});
            _balls.push_back(body);
            auto* circle = ball->AddComponent<rt::CircleCollider2D>();
            circle->setRadius(kRadius);
            circle->setSharedMaterial(material);
            ball->SetActive(true);
        }
        for (const Mover& mover : _scene.triggers) {
            auto* target = Parked("Target");
            target->transform()->setPosition({mover.x, mover.y, 0});
            target->AddComponent<HitCounter>();
            auto* box = target->AddComponent<rt::BoxCollider2D>();
            box->setSize({kTriggerSize, kTriggerSize});
            box->setIsTrigger(true);
            target->SetActive(true);
            _triggers.push_back(target->transform());
        }
    }

    void Step() {
        for (size_t i = 0; i < _triggers.size(); ++i) {
            _scene.triggers[i].Advance();
            _triggers[i]->setPosition({_scene.triggers[i].x, _scene.triggers[i].y, 0});
        }
        _server.FixedStep(kStep);
    }
    long BallHits() const {
        long hits = 0;
        for (const HitCounter* counter : _counters) hits += counter->hits;
        return hits;
    }
    long SleepingBalls() const {
        long sleeping = 0;
        for (const rt::Rigidbody2D* ball : _balls) sleeping += ball->IsSleeping();
        return sleeping;
    }

private:
    // Made inactive, so its shapes enter the world once, at their final sizes, as the bare side's do: the
    // two worlds then build alike and run alike.
    static rt::GameObject* Parked(const char* name) {
        auto* object = rt::GameObject::Create(name);
        object->SetActive(false);
        return object;
    }

    rt::Engine _engine;
    rt::PhysicsServer& _server = _engine.GetSubsystem<rt::PhysicsServer>();
    Scene _scene;
    std::vector<HitCounter*> _counters;
    std::vector<rt::Rigidbody2D*> _balls;
    std::vector<rt::Transform*> _triggers;
};

// The same arena on Box2D alone: trigger enters counted from its contact listener.
class BareArena {
public:
    explicit BareArena(const Surface& surface) : _world({0, -surface.gravity}) {
        _world.SetContactListener(&_listener);
        _ballHits.resize(_scene.circlePositions.size());
        _targetHits.resize(_scene.triggers.size());
        for (auto [centre, half] : Scene::Walls()) {
            b2BodyDef definition;
            definition.position = centre;
            b2PolygonShape box;
            box.SetAsBox(half.x, half.y);
            b2FixtureDef fixture;
            fixture.shape = &box;
            fixture.friction = surface.friction;
            fixture.restitution = surface.bounciness;
            fixture.userData.pointer = reinterpret_cast<uintptr_t>(&_targetHits[0]);  // walls never count
            _world.CreateBody(&definition)->CreateFixture(&fixture);
        }
        for (size_t i = 0; i < _scene.circlePositions.size(); ++i) {
            b2BodyDef definition;
            definition.type = b2_dynamicBody;
            definition.position = _scene.circlePositions[i];
            definition.linearVelocity = _scene.circleVelocities[i];
            definition.angularDamping = 0.05f;
            b2Body* body = _world.CreateBody(&definition);
            b2CircleShape circle;
            circle.m_radius = kRadius;
            b2FixtureDef fixture;
            fixture.shape = &circle;
            fixture.friction = surface.friction;
            fixture.restitution = surface.bounciness;
            fixture.userData.pointer = reinterpret_cast<uintptr_t>(&_ballHits[i]);
            body->CreateFixture(&fixture);
            b2MassData mass{1, {0, 0}, 0.5f * kRadius * kRadius};
            body->SetMassData(&mass);
            _balls.push_back(body);
        }
        for (size_t i = 0; i < _scene.triggers.size(); ++i) {
            b2BodyDef definition;
            definition.position = {_scene.triggers[i].x, _scene.triggers[i].y};
            b2Body* body = _world.CreateBody(&definition);
            b2PolygonShape box;
            box.SetAsBox(kTriggerSize / 2, kTriggerSize / 2);
            b2FixtureDef fixture;
            fixture.shape = &box;
            fixture.isSensor = true;
            fixture.userData.pointer = reinterpret_cast<uintptr_t>(&_targetHits[i]);
            body->CreateFixture(&fixture);
            _targets.push_back(body);
        }
        _written.resize(_balls.size());
    }

    void Step() {
        for (size_t i = 0; i < _targets.size(); ++i) {
            _scene.triggers[i].Advance();
            _targets[i]->SetTransform({_scene.triggers[i].x, _scene.triggers[i].y}, 0);
        }
        _world.Step(kStep, 8, 3);
        for (size_t i = 0; i < _balls.size(); ++i) _written[i] = _balls[i]->GetPosition();
        for (auto [a, b] : _listener.begun) ++*a, ++*b;
        _listener.begun.clear();
        benchmark::DoNotOptimize(_written.data());
    }
    long BallHits() const {
        long hits = 0;
        for (long h : _ballHits) hits += h;
        return hits;
    }
    long SleepingBalls() const {
        long sleeping = 0;
        for (const b2Body* ball : _balls) sleeping += !ball->IsAwake();
        return sleeping;
    }

private:
    struct Listener : b2ContactListener {
        std::vector<std::pair<long*, long*>> begun;
        void BeginContact(b2Contact* contact) override {
            if (!contact->GetFixtureA()->IsSensor() && !contact->GetFixtureB()->IsSensor()) return;
            begun.emplace_back(reinterpret_cast<long*>(contact->GetFixtureA()->GetUserData().pointer),
                               reinterpret_cast<long*>(contact->GetFixtureB()->GetUserData().pointer));
        }
    };
    Scene _scene;
    b2World _world;
    Listener _listener;
    std::vector<long> _ballHits, _targetHits;
    std::vector<b2Body*> _balls, _targets;
    std::vector<b2Vec2> _written;
};

}  // namespace bench::arena
