#include "runtime/physics/PhysicsServer.h"

#include <algorithm>

#include "runtime/core/GameObject.h"
#include "runtime/core/Log.h"
#include "runtime/core/SafeCall.h"
#include "runtime/physics/Box2DConversions.h"
#include "runtime/physics/Collider2D.h"
#include "runtime/physics/Collision2D.h"
#include "runtime/physics/PhysicsMaterial2D.h"
#include "runtime/physics/PhysicsSettings.h"
#include "runtime/physics/Rigidbody2D.h"
#include "runtime/resources/Resources.h"

namespace rt {
namespace {

Collider2D* ColliderOf(b2Fixture* fixture) {
    return reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
}

// A contact that began during the step, delivered after it. The colliders may be destroyed by earlier
// handlers; their memory lives until the end of the frame, so the pointers can still be asked.
struct PendingContact {
    Collider2D* a = nullptr;
    Collider2D* b = nullptr;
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

}  // namespace

struct PhysicsServer::World : b2ContactListener, b2ContactFilter {
    World(const CollisionMatrix& collisionMatrix, b2Vec2 gravity) : matrix(collisionMatrix), world(gravity) {
        world.SetContactListener(this);
        world.SetContactFilter(this);
        world.SetAllowSleeping(true);
    }

    bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override {
        return matrix.Collides(ColliderOf(fixtureA)->_filterLayer, ColliderOf(fixtureB)->_filterLayer);
    }

    void BeginContact(b2Contact* contact) override {
        b2Fixture* fixtureA = contact->GetFixtureA();
        b2Fixture* fixtureB = contact->GetFixtureB();
        PendingContact event;
        event.a = ColliderOf(fixtureA);
        event.b = ColliderOf(fixtureB);
        event.trigger = fixtureA->IsSensor() || fixtureB->IsSensor();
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

    const CollisionMatrix& matrix;
    b2World world;
    std::vector<PendingContact> pending;
    std::vector<Overlap> overlaps;
    std::vector<Overlap> previousOverlaps;
    std::vector<Component*> receivers;
};

PhysicsServer::PhysicsServer() {
    Resources::RegisterKind<PhysicsMaterial2D>();
    PhysicsSettings settings = PhysicsSettings::Load();
    _matrix = CollisionMatrix::Load();
    _velocityIterations = settings.velocityIterations;
    _positionIterations = settings.positionIterations;
    _world = std::make_unique<World>(_matrix, physics::ToB2(settings.gravity));
}

PhysicsServer::~PhysicsServer() = default;

b2World& PhysicsServer::world() { return _world->world; }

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
        if (collider->_fixture) collider->_fixture->Refilter();
}

void PhysicsServer::Add(Rigidbody2D* body) {
    body->_serverIndex = _bodies.size();
    _bodies.push_back(body);
}

void PhysicsServer::Remove(Rigidbody2D* body) {
    size_t index = body->_serverIndex;
    _bodies[index] = _bodies.back();
    _bodies[index]->_serverIndex = index;
    _bodies.pop_back();
}

void PhysicsServer::Add(Collider2D* collider) {
    collider->_serverIndex = _colliders.size();
    _colliders.push_back(collider);
}

void PhysicsServer::Remove(Collider2D* collider) {
    size_t index = collider->_serverIndex;
    _colliders[index] = _colliders.back();
    _colliders[index]->_serverIndex = index;
    _colliders.pop_back();
}

void PhysicsServer::FixedStep(float dt) {
    for (Rigidbody2D* body : _bodies) body->SyncBeforeStep();
    for (Collider2D* collider : _colliders) collider->SyncBeforeStep();
    _world->world.Step(dt, _velocityIterations, _positionIterations);
    for (Rigidbody2D* body : _bodies) body->WriteAfterStep();
    FindKinematicOverlaps();
    DeliverEvents();
}

void PhysicsServer::FindKinematicOverlaps() {
    class Query : public b2QueryCallback {
    public:
        Query(const CollisionMatrix& matrix, std::vector<Overlap>& found) : _matrix(matrix), _found(found) {}
        void Run(Collider2D* collider) {
            _collider = collider;
            _collider->_fixture->GetBody()->GetWorld()->QueryAABB(this, _collider->_fixture->GetAABB(0));
        }
        bool ReportFixture(b2Fixture* fixture) override {
            b2Fixture* own = _collider->_fixture;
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
            bool ownFirst = _collider->_fixtureSerial < other->_fixtureSerial;
            _found.push_back(
                ownFirst ? Overlap{_collider->_fixtureSerial, other->_fixtureSerial, _collider, other}
                         : Overlap{other->_fixtureSerial, _collider->_fixtureSerial, other, _collider});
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
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());  // two kinematic bodies see each other
    for (const Overlap& overlap : found) {
        if (std::binary_search(previous.begin(), previous.end(), overlap)) continue;
        PendingContact event;
        event.a = overlap.a;
        event.b = overlap.b;
        event.trigger = true;
        _world->pending.push_back(event);
    }
    std::swap(found, previous);
}

void PhysicsServer::DeliverEvents() {
    auto stillMeet = [](const Collider2D* a, const Collider2D* b) {
        return a->isActiveAndEnabled() && b->isActiveAndEnabled() && a->_fixture && b->_fixture;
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
                if (!stillMeet(own, other)) return;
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
        if (stillMeet(event.a, event.b)) deliver(event, event.a, event.b, true);
        if (stillMeet(event.a, event.b)) deliver(event, event.b, event.a, false);
    }
    events.clear();
    if (_world->pending.empty()) std::swap(events, _world->pending);  // keep the capacity
}

}  // namespace rt
