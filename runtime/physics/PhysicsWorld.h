#pragma once
// The physics server's Box2D side: its world, the contact records of a step and the objects behind the ids
// that components hold. Private to the physics sources (nothing outside runtime/physics includes it).
#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "runtime/core/Check.h"
#include "runtime/physics/Box2DConversions.h"
#include "runtime/physics/Collider2D.h"
#include "runtime/physics/PhysicsServer.h"
#include "runtime/physics/Rigidbody2D.h"

namespace rt {
namespace physics {

inline Collider2D* ColliderOf(b2Fixture* fixture) {
    return reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
}

// A contact that began during the step, delivered after it. The colliders may be destroyed by earlier
// handlers; their memory lives until the end of the frame, so the pointers can still be asked.
struct PendingContact {
    Collider2D* a = nullptr;
    Collider2D* b = nullptr;
    // The fixtures that met: a collider with another fixture by delivery has left the world since (a pooled
    // object taken out again in the same step), and this contact is not its own any more.
    uint64_t serialA = 0;
    uint64_t serialB = 0;
    bool trigger = false;
    b2Vec2 normal{0, 0};  // from a towards b
    b2Vec2 points[b2_maxManifoldPoints] = {};
    int pointCount = 0;
    b2Vec2 velocityA{0, 0};
    b2Vec2 velocityB{0, 0};
};

// A trigger pair with a kinematic body that overlaps after a step, keyed by the two fixtures' serials.
struct Overlap {
    uint64_t first = 0;
    uint64_t second = 0;
    Collider2D* a = nullptr;
    Collider2D* b = nullptr;
    bool operator<(const Overlap& other) const {
        return first != other.first ? first < other.first : second < other.second;
    }
    bool operator==(const Overlap& other) const { return first == other.first && second == other.second; }
};

inline Overlap OverlapOf(Collider2D* a, uint64_t serialA, Collider2D* b, uint64_t serialB) {
    return serialA < serialB ? Overlap{serialA, serialB, a, b} : Overlap{serialB, serialA, b, a};
}

// A pair that touched when one collider's fixture was remade on another body: the new fixture's first
// contact with the other is no new enter.
struct CarriedContact {
    const Collider2D* own = nullptr;
    uint64_t otherSerial = 0;
    bool operator==(const CarriedContact&) const = default;
};

// Box2D steps and updates the contacts of awake bodies only (static ones never count as awake).
inline bool Active(const b2Body* body) { return body->IsAwake() && body->GetType() != b2_staticBody; }

}  // namespace physics

struct PhysicsServer::World : b2ContactListener, b2ContactFilter {
    World(const CollisionMatrix& collisionMatrix, b2Vec2 gravity) : matrix(collisionMatrix), world(gravity) {
        world.SetContactListener(this);
        world.SetContactFilter(this);
        world.SetAllowSleeping(true);
    }

    bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override {
        return matrix.Collides(physics::ColliderOf(fixtureA)->_filterLayer,
                               physics::ColliderOf(fixtureB)->_filterLayer);
    }

    void BeginContact(b2Contact* contact) override {
        b2Fixture* fixtureA = contact->GetFixtureA();
        b2Fixture* fixtureB = contact->GetFixtureB();
        physics::PendingContact event;
        event.a = physics::ColliderOf(fixtureA);
        event.b = physics::ColliderOf(fixtureB);
        event.serialA = event.a->_fixtureSerial;
        event.serialB = event.b->_fixtureSerial;
        event.trigger = fixtureA->IsSensor() || fixtureB->IsSensor();
        if (event.trigger && AlreadyTouching(event.a, event.serialA, event.b, event.serialB)) return;
        if (!event.trigger) {
            b2WorldManifold manifold;
            contact->GetWorldManifold(&manifold);
            event.normal = manifold.normal;
            event.pointCount = contact->GetManifold()->pointCount;
            std::copy_n(manifold.points, event.pointCount, event.points);
            event.velocityA = fixtureA->GetBody()->GetLinearVelocity();
            event.velocityB = fixtureB->GetBody()->GetLinearVelocity();
        }
        pending.push_back(event);
    }

    // A trigger pair that began before Box2D could see it (found as a blind overlap in the last step), or
    // that touched before one side's fixture was remade.
    bool AlreadyTouching(const Collider2D* a, uint64_t serialA, const Collider2D* b, uint64_t serialB) const {
        if (!carried.empty() &&
            (std::find(carried.begin(), carried.end(), physics::CarriedContact{a, serialB}) !=
                 carried.end() ||
             std::find(carried.begin(), carried.end(), physics::CarriedContact{b, serialA}) != carried.end()))
            return true;
        physics::Overlap key =
            serialA < serialB ? physics::Overlap{serialA, serialB} : physics::Overlap{serialB, serialA};
        return std::binary_search(previousOverlaps.begin(), previousOverlaps.end(), key);
    }

    const CollisionMatrix& matrix;
    b2World world;
    std::vector<physics::PendingContact> pending;
    // Trigger pairs Box2D does not update (no dynamic body, or nothing awake), found after each step.
    std::vector<physics::Overlap> overlaps;
    std::vector<physics::Overlap> previousOverlaps;
    // Colliders whose blind pairs are looked for after this step.
    std::vector<Collider2D*> watched;
    std::vector<physics::CarriedContact> carried;
    std::vector<Component*> receivers;

    // The Box2D objects behind the ids the components hold; slot 0 is none, freed slots are reused.
    std::vector<b2Body*> bodies{nullptr};
    std::vector<b2Fixture*> fixtures{nullptr};
    std::vector<uint32_t> freeBodies, freeFixtures;

    PhysicsBodyId Keep(b2Body* body) { return {Keep(bodies, freeBodies, body)}; }
    PhysicsFixtureId Keep(b2Fixture* fixture) { return {Keep(fixtures, freeFixtures, fixture)}; }
    b2Body* Body(PhysicsBodyId id) const { return bodies[id.value]; }
    b2Fixture* Fixture(PhysicsFixtureId id) const { return fixtures[id.value]; }
    // The slot is free again; the id reads as none.
    void Forget(PhysicsBodyId& id) { Forget(bodies, freeBodies, std::exchange(id, {}).value); }
    void Forget(PhysicsFixtureId& id) { Forget(fixtures, freeFixtures, std::exchange(id, {}).value); }

    // What the components' ids stand for; null for none.
    static b2Body* BodyOf(const Rigidbody2D& body) {
        return body._body ? body._server->_world->Body(body._body) : nullptr;
    }
    static b2Fixture* FixtureOf(const Collider2D& collider) {
        return collider._fixture ? collider._server->_world->Fixture(collider._fixture) : nullptr;
    }
    // The body a collider's fixture is on: its rigid body's, or its own static one.
    static b2Body* HostOf(const Collider2D& collider) {
        if (collider._body) return BodyOf(*collider._body);
        return collider._staticBody ? collider._server->_world->Body(collider._staticBody) : nullptr;
    }

private:
    template <class T>
    static uint32_t Keep(std::vector<T*>& slots, std::vector<uint32_t>& free, T* object) {
        if (free.empty()) {
            slots.push_back(object);
            return static_cast<uint32_t>(slots.size() - 1);
        }
        uint32_t index = free.back();
        free.pop_back();
        slots[index] = object;
        return index;
    }
    template <class T>
    static void Forget(std::vector<T*>& slots, std::vector<uint32_t>& free, uint32_t index) {
        if (index == 0 ||
            !SB_CHECK(index < slots.size() && slots[index], "a physics id the server does not hold"))
            return;
        slots[index] = nullptr;
        free.push_back(index);
    }
};

}  // namespace rt
