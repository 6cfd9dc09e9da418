// The battle-like field (bench/BareField.h) through the runtime's frame against bare Box2D doing the same
// work, in the same run; the targets hang under an anchor. Prints runtime time / bare time.
#include <benchmark/benchmark.h>

#include <memory>
#include <utility>
#include <vector>

#include "bench/BareField.h"
#include "bench/BenchmarkRatio.h"
#include "runtime/core/Engine.h"
#include "runtime/core/GameObject.h"
#include "runtime/physics/BoxCollider2D.h"
#include "runtime/physics/CircleCollider2D.h"
#include "runtime/physics/Collision2D.h"
#include "runtime/physics/PhysicsMaterial2D.h"
#include "runtime/physics/Rigidbody2D.h"

namespace {

using namespace bench::field;

// The runtime side ------------------------------------------------------------------------------------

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

}  // namespace

int main(int argc, char** argv) {
    bench::field::RegisterAgainstBaseline("RuntimeField", &RuntimeField);
    return bench::RunAndReportRatio(argc, argv, "RuntimeField", "BareBox2DField",
                                    "battle-like field through the runtime against bare Box2D", 1.15);
}
