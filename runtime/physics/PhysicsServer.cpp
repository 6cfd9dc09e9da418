#include "runtime/physics/PhysicsServer.h"

#include <algorithm>
#include <utility>

#include "runtime/core/Check.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Log.h"
#include "runtime/core/SafeCall.h"
#include "runtime/physics/Collider2D.h"
#include "runtime/physics/Collision2D.h"
#include "runtime/physics/PhysicsMaterial2D.h"
#include "runtime/physics/PhysicsSettings.h"
#include "runtime/physics/PhysicsWorld.h"
#include "runtime/physics/Rigidbody2D.h"
#include "runtime/resources/Resources.h"

namespace rt {

using physics::Active;
using physics::ColliderOf;
using physics::Overlap;
using physics::OverlapOf;
using physics::PendingContact;

PhysicsServer::PhysicsServer() {
    Resources::RegisterKind<PhysicsMaterial2D>();
    PhysicsSettings settings = PhysicsSettings::Load();
    _matrix = CollisionMatrix::Load();
    _velocityIterations = settings.velocityIterations;
    _positionIterations = settings.positionIterations;
    _world = std::make_unique<World>(_matrix, physics::ToB2(settings.gravity));
}

PhysicsServer::~PhysicsServer() = default;

Vector2 PhysicsServer::gravity() const { return physics::FromB2(_world->world.GetGravity()); }

void PhysicsServer::setGravity(Vector2 value) {
    if (!std::isfinite(value.x) || !std::isfinite(value.y)) {
        Log::Error("Physics: gravity must be finite");
        return;
    }
    _world->world.SetGravity(physics::ToB2(value));
}

bool PhysicsServer::GetIgnoreLayerCollision(int layerA, int layerB) const {
    return CollisionMatrix::IsLayer(layerA) && CollisionMatrix::IsLayer(layerB) &&
           !_matrix.Collides(layerA, layerB);
}

void PhysicsServer::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (!CollisionMatrix::IsLayer(layerA) || !CollisionMatrix::IsLayer(layerB)) {
        Log::Error("Physics: no layer pair " + std::to_string(layerA) + ", " + std::to_string(layerB) +
                   " (layers are 0 to 31)");
        return;
    }
    _matrix.SetCollides(layerA, layerB, !ignore);
    for (Collider2D* collider : _colliders)
        if (b2Fixture* fixture = World::FixtureOf(*collider)) fixture->Refilter();
}

template <class T>
void PhysicsServer::AddIndexed(std::vector<T*>& list, T* item) {
    item->_serverIndex = list.size();
    list.push_back(item);
}

template <class T>
void PhysicsServer::RemoveIndexed(std::vector<T*>& list, T* item, const char* stale) {
    size_t index = item->_serverIndex;
    if (!SB_CHECK(index < list.size() && list[index] == item, stale)) return;
    list[index] = list.back();
    list[index]->_serverIndex = index;
    list.pop_back();
}

void PhysicsServer::Add(Rigidbody2D* body) { AddIndexed(_bodies, body); }
void PhysicsServer::Remove(Rigidbody2D* body) {
    RemoveIndexed(_bodies, body, "removing a body the physics server does not hold");
}
void PhysicsServer::Add(Collider2D* collider) { AddIndexed(_colliders, collider); }
void PhysicsServer::Remove(Collider2D* collider) {
    RemoveIndexed(_colliders, collider, "removing a collider the physics server does not hold");
}

void PhysicsServer::FixedStep(float dt) {
    for (Rigidbody2D* body : _bodies) body->SyncBeforeStep();
    auto& watched = _world->watched;
    watched.clear();
    for (Collider2D* collider : _colliders) {
        collider->SyncBeforeStep();
        // Moved by code (or new), or in a blind pair: it may meet a sleeping body that Box2D will not update.
        bool moved = std::exchange(collider->_placedSinceStep, false) ||
                     (collider->_body && collider->_body->_movedByTransform);
        if (collider->_fixture && (moved || std::exchange(collider->_blindOverlap, false)))
            watched.push_back(collider);
    }
    _world->world.Step(dt, _velocityIterations, _positionIterations);
    for (Rigidbody2D* body : _bodies) body->WriteAfterStep();
    FindOverlapsBox2DMisses();
    _world->carried.clear();
    DeliverEvents();
}

void PhysicsServer::CarryContacts(Collider2D* collider) {
    b2Fixture* fixture = World::FixtureOf(*collider);
    if (!fixture) return;
    for (b2ContactEdge* edge = fixture->GetBody()->GetContactList(); edge; edge = edge->next) {
        b2Contact* contact = edge->contact;
        if (!contact->IsTouching()) continue;
        if (contact->GetFixtureA() == fixture)
            _world->carried.push_back({collider, ColliderOf(contact->GetFixtureB())->_fixtureSerial});
        else if (contact->GetFixtureB() == fixture)
            _world->carried.push_back({collider, ColliderOf(contact->GetFixtureA())->_fixtureSerial});
    }
    for (const Overlap& overlap : _world->previousOverlaps) {
        if (overlap.first == collider->_fixtureSerial) _world->carried.push_back({collider, overlap.second});
        if (overlap.second == collider->_fixtureSerial) _world->carried.push_back({collider, overlap.first});
    }
}

void PhysicsServer::FindOverlapsBox2DMisses() {
    class Query : public b2QueryCallback {
    public:
        Query(const CollisionMatrix& matrix, std::vector<Overlap>& found) : _matrix(matrix), _found(found) {}
        void Run(Collider2D* collider) {
            _collider = collider;
            b2Fixture* own = World::FixtureOf(*_collider);
            own->GetBody()->GetWorld()->QueryAABB(this, own->GetAABB(0));
        }
        bool ReportFixture(b2Fixture* fixture) override {
            b2Fixture* own = World::FixtureOf(*_collider);
            b2Body* ownBody = own->GetBody();
            b2Body* otherBody = fixture->GetBody();
            // Pairs with a dynamic body are Box2D's own contacts.
            if (otherBody == ownBody || otherBody->GetType() == b2_dynamicBody) return true;
            if (!own->IsSensor() && !fixture->IsSensor()) return true;
            Collider2D* other = ColliderOf(fixture);
            if (!_matrix.Collides(_collider->_filterLayer, other->_filterLayer)) return true;
            if (!b2TestOverlap(own->GetShape(), 0, fixture->GetShape(), 0, ownBody->GetTransform(),
                               otherBody->GetTransform()))
                return true;
            _found.push_back(OverlapOf(_collider, _collider->_fixtureSerial, other, other->_fixtureSerial));
            return true;
        }

    private:
        const CollisionMatrix& _matrix;
        std::vector<Overlap>& _found;
        Collider2D* _collider = nullptr;
    };

    auto& found = _world->overlaps;
    auto& previous = _world->previousOverlaps;
    found.clear();
    Query query(_matrix, found);
    for (Rigidbody2D* body : _bodies) {
        if (body->_bodyType != RigidbodyType2D::Kinematic) continue;
        for (Collider2D* collider : body->_colliders)
            if (collider->_fixture) query.Run(collider);
    }
    // A trigger moved onto a sleeping body (or a sleeping body moved into a trigger): Box2D made the contact
    // but updates it only once something in it is awake. The pair begins now; the body sleeps on.
    for (Collider2D* collider : _world->watched) {
        b2Fixture* own = World::FixtureOf(*collider);
        b2Body* ownBody = own->GetBody();
        if (Active(ownBody)) continue;
        for (b2ContactEdge* edge = ownBody->GetContactList(); edge; edge = edge->next) {
            b2Contact* contact = edge->contact;
            // A touching contact was reported before its bodies fell asleep.
            if (contact->IsTouching() || Active(edge->other)) continue;
            b2Fixture* fixture = contact->GetFixtureA() == own   ? contact->GetFixtureB()
                                 : contact->GetFixtureB() == own ? contact->GetFixtureA()
                                                                 : nullptr;
            if (!fixture || (!own->IsSensor() && !fixture->IsSensor())) continue;
            Collider2D* other = ColliderOf(fixture);
            if (!_matrix.Collides(collider->_filterLayer, other->_filterLayer)) continue;
            if (!b2TestOverlap(own->GetShape(), 0, fixture->GetShape(), 0, ownBody->GetTransform(),
                               edge->other->GetTransform()))
                continue;
            found.push_back(OverlapOf(collider, collider->_fixtureSerial, other, other->_fixtureSerial));
            collider->_blindOverlap = true;
            other->_blindOverlap = true;
        }
    }
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());  // both sides may find a pair
    for (const Overlap& overlap : found) {
        if (std::binary_search(previous.begin(), previous.end(), overlap)) continue;
        if (_world->AlreadyTouching(overlap.a, overlap.first, overlap.b, overlap.second)) continue;
        PendingContact event;
        event.a = overlap.a;
        event.b = overlap.b;
        event.serialA = overlap.first;
        event.serialB = overlap.second;
        event.trigger = true;
        _world->pending.push_back(event);
    }
    std::swap(found, previous);
}

void PhysicsServer::DeliverEvents() {
    auto stillMeet = [](const PendingContact& event) {
        const Collider2D* a = event.a;
        const Collider2D* b = event.b;
        return a->isActiveAndEnabled() && b->isActiveAndEnabled() && a->_fixture && b->_fixture &&
               a->_fixtureSerial == event.serialA && b->_fixtureSerial == event.serialB;
    };
    auto deliver = [&](const PendingContact& event, Collider2D* own, Collider2D* other, bool ownIsA) {
        Collision2D collision;
        if (!event.trigger) {
            collision.collider = other;
            collision.rigidbody = other->_body;
            collision.ownCollider = own;
            collision.ownRigidbody = own->_body;
            collision.normal = physics::FromB2(ownIsA ? -event.normal : event.normal);
            collision.pointCount = event.pointCount;
            for (int i = 0; i < event.pointCount; ++i)
                collision.points[static_cast<size_t>(i)] = physics::FromB2(event.points[i]);
            collision.relativeVelocity = physics::FromB2(ownIsA ? event.velocityB - event.velocityA
                                                                : event.velocityA - event.velocityB);
        }
        GameObject* objects[2] = {own->gameObject(), own->_body ? own->_body->gameObject() : nullptr};
        if (objects[1] == objects[0]) objects[1] = nullptr;
        auto& receivers = _world->receivers;
        for (GameObject* object : objects) {
            if (!object) continue;
            receivers.clear();
            for (const auto& component : object->components()) receivers.push_back(component.get());
            for (Component* receiver : receivers) {
                if (!stillMeet(event)) return;
                if (!receiver->isActiveAndEnabled()) continue;
                if (event.trigger)
                    GuardCallback(receiver, "OnTriggerEnter2D", [&] { receiver->OnTriggerEnter2D(other); });
                else
                    GuardCallback(receiver, "OnCollisionEnter2D",
                                  [&] { receiver->OnCollisionEnter2D(collision); });
            }
        }
    };

    std::vector<PendingContact> events;
    std::swap(events, _world->pending);
    for (const PendingContact& event : events) {
        if (stillMeet(event)) deliver(event, event.a, event.b, true);
        if (stillMeet(event)) deliver(event, event.b, event.a, false);
    }
    events.clear();
    if (_world->pending.empty()) std::swap(events, _world->pending);  // keep the capacity
}

}  // namespace rt
