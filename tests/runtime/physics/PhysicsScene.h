#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "runtime/core/Engine.h"
#include "runtime/core/GameObject.h"
#include "runtime/physics/BoxCollider2D.h"
#include "runtime/physics/CircleCollider2D.h"
#include "runtime/physics/Collision2D.h"
#include "runtime/physics/PhysicsServer.h"
#include "runtime/physics/Rigidbody2D.h"

namespace physics_test {

// Writes every contact event its object hears into the scene's list: "Trigger Ball<-Box",
// "Collision Wall<-Ball" (receiving object, then the other collider's object).
class EventProbe : public rt::Component {
public:
    explicit EventProbe(std::vector<std::string>* events) : _events(events) {}
    std::function<void(rt::Collider2D*)> onTrigger;
    std::function<void(const rt::Collision2D&)> onCollision;
    std::vector<rt::Collision2D> collisions;

    void OnTriggerEnter2D(rt::Collider2D* other) override {
        _events->push_back("Trigger " + name() + "<-" + other->name());
        if (onTrigger) onTrigger(other);
    }
    void OnCollisionEnter2D(const rt::Collision2D& collision) override {
        _events->push_back("Collision " + name() + "<-" + collision.collider->name());
        collisions.push_back(collision);
        if (onCollision) onCollision(collision);
    }

private:
    std::vector<std::string>* _events;
};

// A small world: objects with probes, stepped one fixed step per frame.
class PhysicsScene : public ::testing::Test {
public:
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine.manualClock()->Advance(1.0 / 60);
            engine.Step();
        }
    }
    // Steps until the condition holds, at most limit frames; false when it never did.
    bool FramesUntil(const std::function<bool()>& condition, int limit = 300) {
        for (int i = 0; i < limit; ++i) {
            if (condition()) return true;
            Frames(1);
        }
        return condition();
    }

    rt::GameObject* Object(const std::string& name, rt::Vector2 position, rt::GameObject* parent = nullptr) {
        auto* object = rt::GameObject::Create(name, parent ? parent->transform() : nullptr);
        object->transform()->setPosition(position);
        object->AddComponent<EventProbe>(&events);
        return object;
    }
    rt::Rigidbody2D* Body(rt::GameObject* object, rt::RigidbodyType2D type = rt::RigidbodyType2D::Dynamic,
                          float gravityScale = 0) {
        auto* body = object->AddComponent<rt::Rigidbody2D>();
        body->setBodyType(type);
        body->setGravityScale(gravityScale);
        return body;
    }
    rt::CircleCollider2D* Circle(rt::GameObject* object, float radius = 0.5f, bool trigger = false) {
        auto* circle = object->AddComponent<rt::CircleCollider2D>();
        circle->setRadius(radius);
        circle->setIsTrigger(trigger);
        return circle;
    }
    rt::BoxCollider2D* Box(rt::GameObject* object, rt::Vector2 size = {1, 1}, bool trigger = false) {
        auto* box = object->AddComponent<rt::BoxCollider2D>();
        box->setSize(size);
        box->setIsTrigger(trigger);
        return box;
    }
    // A dynamic circle without gravity at position, moving at velocity.
    rt::Rigidbody2D* Ball(const std::string& name, rt::Vector2 position, rt::Vector2 velocity = {}) {
        auto* object = Object(name, position);
        auto* body = Body(object);
        Circle(object);
        body->setVelocity(velocity);
        return body;
    }
    std::vector<std::string> TakeEvents() { return std::exchange(events, {}); }
    rt::PhysicsServer& server() { return engine.GetSubsystem<rt::PhysicsServer>(); }

    rt::Engine engine;
    std::vector<std::string> events;
};

}  // namespace physics_test
