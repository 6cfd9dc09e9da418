// One physics step of a battle-like scene through the runtime (components, transform sync, events) against
// bare Box2D stepping the same shapes, in the same run: 50 bouncing circles in a walled box among 200
// triggers moved by their transforms. Prints runtime time / bare time.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <random>
#include <string>
#include <vector>

#include "bench/BenchmarkRatio.h"
#include "runtime/core/Engine.h"
#include "runtime/core/GameObject.h"
#include "runtime/physics/BoxCollider2D.h"
#include "runtime/physics/CircleCollider2D.h"
#include "runtime/physics/PhysicsMaterial2D.h"
#include "runtime/physics/PhysicsServer.h"
#include "runtime/physics/Rigidbody2D.h"

namespace {

constexpr float kStep = 1.0f / 60;
constexpr float kHalfField = 10;
constexpr float kRadius = 0.3f;
constexpr float kTriggerSize = 0.5f;

struct Mover {
    float x, y, speed;
    void Advance() {
        x += speed * kStep;
        if (x > kHalfField - 0.5f) x -= 2 * (kHalfField - 0.5f);
        if (x < -(kHalfField - 0.5f)) x += 2 * (kHalfField - 0.5f);
    }
};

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

void RuntimeStep(benchmark::State& state) {
    rt::Engine engine;
    Scene scene;
    auto& server = engine.GetSubsystem<rt::PhysicsServer>();
    server.setGravity({0, 0});
    auto bouncy = std::make_shared<rt::PhysicsMaterial2D>();
    bouncy->bounciness = 1;
    bouncy->friction = 0;
    auto* walls = rt::GameObject::Create("Walls");
    for (auto [centre, half] : Scene::Walls()) {
        auto* wall = rt::GameObject::Create("Wall", walls->transform());
        wall->transform()->setPosition({centre.x, centre.y, 0});
        auto* box = wall->AddComponent<rt::BoxCollider2D>();
        box->setSize({2 * half.x, 2 * half.y});
        box->setSharedMaterial(bouncy);
    }
    std::vector<HitCounter*> counters;
    for (size_t i = 0; i < scene.circlePositions.size(); ++i) {
        auto* ball = rt::GameObject::Create("Ball");
        ball->transform()->setPosition({scene.circlePositions[i].x, scene.circlePositions[i].y, 0});
        counters.push_back(ball->AddComponent<HitCounter>());
        auto* body = ball->AddComponent<rt::Rigidbody2D>();
        body->setVelocity({scene.circleVelocities[i].x, scene.circleVelocities[i].y});
        auto* circle = ball->AddComponent<rt::CircleCollider2D>();
        circle->setRadius(kRadius);
        circle->setSharedMaterial(bouncy);
    }
    std::vector<rt::Transform*> triggers;
    for (const Mover& mover : scene.triggers) {
        auto* target = rt::GameObject::Create("Target");
        target->transform()->setPosition({mover.x, mover.y, 0});
        target->AddComponent<HitCounter>();
        auto* box = target->AddComponent<rt::BoxCollider2D>();
        box->setSize({kTriggerSize, kTriggerSize});
        box->setIsTrigger(true);
        triggers.push_back(target->transform());
    }
    for (auto _ : state) {
        for (size_t i = 0; i < triggers.size(); ++i) {
            scene.triggers[i].Advance();
            triggers[i]->setPosition({scene.triggers[i].x, scene.triggers[i].y, 0});
        }
        server.FixedStep(kStep);
    }
    long hits = 0;
    for (HitCounter* counter : counters) hits += counter->hits;
    state.counters["ball_trigger_hits"] = static_cast<double>(hits);
}

void BareBox2DStep(benchmark::State& state) {
    struct Listener : b2ContactListener {
        std::vector<std::pair<long*, long*>> begun;
        void BeginContact(b2Contact* contact) override {
            if (!contact->GetFixtureA()->IsSensor() && !contact->GetFixtureB()->IsSensor()) return;
            begun.emplace_back(reinterpret_cast<long*>(contact->GetFixtureA()->GetUserData().pointer),
                               reinterpret_cast<long*>(contact->GetFixtureB()->GetUserData().pointer));
        }
    };
    Scene scene;
    b2World world({0, 0});
    Listener listener;
    world.SetContactListener(&listener);
    std::vector<long> ballHits(scene.circlePositions.size()), targetHits(scene.triggers.size());
    for (auto [centre, half] : Scene::Walls()) {
        b2BodyDef definition;
        definition.position = centre;
        b2PolygonShape box;
        box.SetAsBox(half.x, half.y);
        b2FixtureDef fixture;
        fixture.shape = &box;
        fixture.friction = 0;
        fixture.restitution = 1;
        fixture.userData.pointer = reinterpret_cast<uintptr_t>(&targetHits[0]);  // walls never count
        world.CreateBody(&definition)->CreateFixture(&fixture);
    }
    std::vector<b2Body*> balls, targets;
    for (size_t i = 0; i < scene.circlePositions.size(); ++i) {
        b2BodyDef definition;
        definition.type = b2_dynamicBody;
        definition.position = scene.circlePositions[i];
        definition.linearVelocity = scene.circleVelocities[i];
        definition.angularDamping = 0.05f;
        b2Body* body = world.CreateBody(&definition);
        b2CircleShape circle;
        circle.m_radius = kRadius;
        b2FixtureDef fixture;
        fixture.shape = &circle;
        fixture.friction = 0;
        fixture.restitution = 1;
        fixture.userData.pointer = reinterpret_cast<uintptr_t>(&ballHits[i]);
        body->CreateFixture(&fixture);
        b2MassData mass{1, {0, 0}, 0.5f * kRadius * kRadius};
        body->SetMassData(&mass);
        balls.push_back(body);
    }
    for (size_t i = 0; i < scene.triggers.size(); ++i) {
        b2BodyDef definition;
        definition.position = {scene.triggers[i].x, scene.triggers[i].y};
        b2Body* body = world.CreateBody(&definition);
        b2PolygonShape box;
        box.SetAsBox(kTriggerSize / 2, kTriggerSize / 2);
        b2FixtureDef fixture;
        fixture.shape = &box;
        fixture.isSensor = true;
        fixture.userData.pointer = reinterpret_cast<uintptr_t>(&targetHits[i]);
        body->CreateFixture(&fixture);
        targets.push_back(body);
    }
    std::vector<b2Vec2> written(balls.size());
    for (auto _ : state) {
        for (size_t i = 0; i < targets.size(); ++i) {
            scene.triggers[i].Advance();
            targets[i]->SetTransform({scene.triggers[i].x, scene.triggers[i].y}, 0);
        }
        world.Step(kStep, 8, 3);
        for (size_t i = 0; i < balls.size(); ++i) written[i] = balls[i]->GetPosition();
        for (auto [a, b] : listener.begun) ++*a, ++*b;
        listener.begun.clear();
        benchmark::DoNotOptimize(written.data());
    }
    long hits = 0;
    for (long h : ballHits) hits += h;
    state.counters["ball_trigger_hits"] = static_cast<double>(hits);
}

// Medians of interleaved repetitions, since other work on the machine disturbs single ones.
BENCHMARK(RuntimeStep)->Unit(benchmark::kMicrosecond)->Repetitions(25)->ReportAggregatesOnly(true);
BENCHMARK(BareBox2DStep)->Unit(benchmark::kMicrosecond)->Repetitions(25)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    return bench::RunAndReportRatio(argc, argv, "RuntimeStep", "BareBox2DStep",
                                    "physics step through the runtime against bare Box2D", 1.1);
}
