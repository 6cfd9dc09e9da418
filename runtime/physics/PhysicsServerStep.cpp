// The physics server's step: syncing its clients, the passes for the trigger pairs Box2D misses, and the
// delivery of the step's events.
#include <algorithm>
#include <limits>
#include <utility>

#include "runtime/core/GameObject.h"
#include "runtime/core/SafeCall.h"
#include "runtime/physics/Collider2D.h"
#include "runtime/physics/Collision2D.h"
#include "runtime/physics/PhysicsServer.h"
#include "runtime/physics/PhysicsWorld.h"
#include "runtime/physics/Rigidbody2D.h"

namespace rt {

using physics::Active;
using physics::BodyRecord;
using physics::FixtureRecord;
using physics::Overlap;
using physics::PendingContact;

namespace {

constexpr size_t kScannedSleepers = 16;
// Calls back with every fixture whose box in the world's broad phase overlaps the given one.
template <class OnCandidate>
void QueryWorld(const b2World& world, const b2AABB& box, OnCandidate onCandidate) {
    struct Callback : b2QueryCallback {
        OnCandidate& onCandidate;
        explicit Callback(OnCandidate& f) : onCandidate(f) {}
        bool ReportFixture(b2Fixture* fixture) override {
            onCandidate(fixture);
            return true;
        }
    } callback(onCandidate);
    world.QueryAABB(&callback, box);
}

// The same over the sleeping tree, whose proxies carry their fixtures.
template <class OnCandidate>
void QuerySleepTree(const b2DynamicTree& tree, const b2AABB& box, OnCandidate onCandidate) {
    struct Callback {
        const b2DynamicTree& tree;
        OnCandidate& onCandidate;
        bool QueryCallback(int32 proxy) {
            onCandidate(static_cast<b2Fixture*>(tree.GetUserData(proxy)));
            return true;
        }
    } callback{tree, onCandidate};
    tree.Query(&callback, box);
}

// Box2D's contact of the two fixtures, if it keeps one.
b2Contact* ContactBetween(b2Fixture* a, b2Fixture* b) {
    b2Body* other = b->GetBody();
    for (b2ContactEdge* edge = a->GetBody()->GetContactList(); edge; edge = edge->next) {
        b2Contact* contact = edge->contact;
        if (edge->other == other && ((contact->GetFixtureA() == a && contact->GetFixtureB() == b) ||
                                     (contact->GetFixtureA() == b && contact->GetFixtureB() == a)))
            return contact;
    }
    return nullptr;
}

}  // namespace

void PhysicsServer::World::BeginContact(b2Contact* contact) {
    b2Fixture* fixtureA = contact->GetFixtureA();
    b2Fixture* fixtureB = contact->GetFixtureB();
    const FixtureRecord& a = RecordOf(fixtureA);
    const FixtureRecord& b = RecordOf(fixtureB);
    PendingContact event;
    event.a = a.owner;
    event.b = b.owner;
    event.fixtureA = {static_cast<uint32_t>(fixtureA->GetUserData().pointer)};
    event.fixtureB = {static_cast<uint32_t>(fixtureB->GetUserData().pointer)};
    event.serialA = a.serial;
    event.serialB = b.serial;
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

void PhysicsServer::World::AddToSleepTree(BodyRecord& record) {
    record.inSleepTree = true;
    for (b2Fixture* fixture = record.body->GetFixtureList(); fixture; fixture = fixture->GetNext())
        MoveInSleepTree(RecordOf(fixture));
}

void PhysicsServer::World::RemoveFromSleepTree(BodyRecord& record) {
    if (!record.inSleepTree) return;
    record.inSleepTree = false;
    for (b2Fixture* fixture = record.body->GetFixtureList(); fixture; fixture = fixture->GetNext())
        LeaveSleepTree(RecordOf(fixture));
}

void PhysicsServer::World::MoveInSleepTree(FixtureRecord& record) {
    b2AABB box = record.fixture->GetAABB(0);
    if (record.sleepProxy != b2_nullNode) {
        // Moved by code while asleep: its box there still holds it unless it moved far.
        if (!sleepTree.MoveProxy(record.sleepProxy, box, b2Vec2_zero)) return;
    } else {
        // A sleeping body does not move by itself: the tree's margin for motion only widens the search, so it
        // is taken off before the tree adds it back.
        const b2Vec2 margin(b2_aabbExtension, b2_aabbExtension);
        box.lowerBound += margin;
        box.upperBound -= margin;
        record.sleepProxy = sleepTree.CreateProxy(box, record.fixture);
    }
    SleepersChanged();
}

void PhysicsServer::World::LeaveSleepTree(FixtureRecord& record) {
    if (record.sleepProxy == b2_nullNode) return;
    SleepersChanged();
    sleepTree.DestroyProxy(record.sleepProxy);
    record.sleepProxy = b2_nullNode;
}

const b2AABB& PhysicsServer::World::SleepBounds() {
    if (!std::exchange(sleepBoundsStale, false)) return sleepBounds;
    constexpr float kFar = std::numeric_limits<float>::max();
    sleepBounds.lowerBound = {kFar, kFar};
    sleepBounds.upperBound = {-kFar, -kFar};
    sleepers.clear();
    sleeperLayers = 0;
    sleeperTriggers = false;
    for (uint32_t slot : movers) {
        if (!bodies[slot].inSleepTree) continue;
        for (b2Fixture* fixture = bodies[slot].body->GetFixtureList(); fixture;
             fixture = fixture->GetNext()) {
            if (int32 proxy = RecordOf(fixture).sleepProxy; proxy != b2_nullNode) {
                sleepers.push_back({sleepTree.GetFatAABB(proxy), fixture});
                sleeperLayers |= 1u << (static_cast<unsigned>(RecordOf(fixture).layer) & 31u);
                sleeperTriggers = sleeperTriggers || fixture->IsSensor();
                sleepBounds.Combine(sleepBounds, sleepers.back().box);
            }
        }
    }
    return sleepBounds;
}

void PhysicsServer::CarryContacts(PhysicsFixtureId id) {
    FixtureRecord* own = _world->Find(id);
    if (!own) return;
    b2Fixture* fixture = own->fixture;
    for (b2ContactEdge* edge = fixture->GetBody()->GetContactList(); edge; edge = edge->next) {
        b2Contact* contact = edge->contact;
        if (!contact->IsTouching()) continue;
        if (contact->GetFixtureA() == fixture)
            _world->carried.push_back({own->owner, _world->RecordOf(contact->GetFixtureB()).serial});
        else if (contact->GetFixtureB() == fixture)
            _world->carried.push_back({own->owner, _world->RecordOf(contact->GetFixtureA()).serial});
    }
    for (const Overlap& overlap : _world->previousOverlaps) {
        if (overlap.first == own->serial) _world->carried.push_back({own->owner, overlap.second});
        if (overlap.second == own->serial) _world->carried.push_back({own->owner, overlap.first});
    }
}

void PhysicsServer::FixedStep(float dt) {
    World& world = *_world;
    for (uint32_t slot = 1; slot < world.clients.end(); ++slot)
        if (PhysicsClient* client = world.clients[slot].client) client->SyncBeforeStep();
    world.world.Step(dt, _velocityIterations, _positionIterations);
    // Writing transforms calls nobody back: the list stays as it is.
    for (uint32_t slot : world.writers) world.clients[slot].client->WriteAfterStep();
    FindOverlapsBox2DMisses();
    world.carried.clear();
    DeliverEvents();
}

void PhysicsServer::FindOverlapsBox2DMisses() {
    World& world = *_world;
    auto& found = world.overlaps;
    auto& previous = world.previousOverlaps;
    found.clear();
    auto record = [&](b2Fixture* own, b2Fixture* other) {
        uint64_t serialA = world.RecordOf(own).serial, serialB = world.RecordOf(other).serial;
        uint32_t slotA = static_cast<uint32_t>(own->GetUserData().pointer);
        uint32_t slotB = static_cast<uint32_t>(other->GetUserData().pointer);
        found.push_back(serialA < serialB ? Overlap{serialA, serialB, slotA, slotB}
                                          : Overlap{serialB, serialA, slotB, slotA});
    };
    // Box2D keeps the contact of a pair with a sleeping body but does not update it while nothing in it is
    // awake, and makes none between a kinematic body and a static or kinematic one.
    auto unseenBySleep = [&](b2Fixture* own, b2Fixture* other) {
        b2Body* ownBody = own->GetBody();
        b2Body* otherBody = other->GetBody();
        return !Active(ownBody) && !Active(otherBody) &&
               (ownBody->GetType() == b2_dynamicBody || otherBody->GetType() == b2_dynamicBody) &&
               world.UnseenOverlap(own, other);
    };

    for (uint32_t slot : world.movers) {
        BodyRecord& body = world.bodies[slot];
        // The sleeping tree follows the dynamic bodies asleep after this step.
        bool sleeping = body.type == b2_dynamicBody && !body.body->IsAwake();
        if (sleeping && !body.inSleepTree)
            world.AddToSleepTree(body);
        else if (!sleeping && body.inSleepTree)
            world.RemoveFromSleepTree(body);
        if (body.type != b2_kinematicBody) continue;
        for (b2Fixture* own = body.body->GetFixtureList(); own; own = own->GetNext())
            QueryWorld(world.world, own->GetAABB(0), [&](b2Fixture* other) {
                if (other->GetBody()->GetType() != b2_dynamicBody && world.UnseenOverlap(own, other))
                    record(own, other);
            });
    }

    // A pair that overlapped unseen at the last step, where nothing moved or changed since: it still does.
    for (const Overlap& overlap : previous) {
        FixtureRecord& a = world.fixtures[overlap.a];
        FixtureRecord& b = world.fixtures[overlap.b];
        if (a.serial == overlap.first && b.serial == overlap.second && !a.placed && !b.placed &&
            !Active(a.fixture->GetBody()) && !Active(b.fixture->GetBody()))
            found.push_back(overlap);
    }
    // A trigger moved onto a sleeping body (or a sleeping body moved into a trigger). The candidates come
    // from the broad phase: a moved static or kinematic fixture asks the sleeping tree, a moved sleeping body
    // its own contacts; only fixtures whose boxes overlap are tested shape against shape.
    const b2AABB& sleepBounds = world.SleepBounds();
    for (uint32_t slot : world.watched) {
        FixtureRecord& watched = world.fixtures[slot];
        if (!watched || !std::exchange(watched.placed, false)) continue;  // freed, or seen twice
        b2Fixture* own = watched.fixture;
        b2Body* ownBody = own->GetBody();
        const b2AABB& box = own->GetAABB(0);
        if (ownBody->GetType() != b2_dynamicBody) {
            // Most moved fixtures are nowhere near a sleeping one, or could meet none, by layer or by both
            // being solid.
            if (!b2TestOverlap(sleepBounds, box) ||
                !(world.matrix.MaskOf(watched.layer) & world.sleeperLayers) ||
                (!own->IsSensor() && !world.sleeperTriggers) || Active(ownBody))
                continue;
            // Every candidate is a sleeping dynamic body.
            auto candidate = [&](b2Fixture* other) {
                if (world.UnseenOverlap(own, other)) record(own, other);
            };
            // A few sleeping fixtures are quicker to look through than to find in the tree.
            if (world.sleepers.size() > kScannedSleepers) {
                QuerySleepTree(world.sleepTree, box, candidate);
            } else {
                for (const physics::Sleeper& sleeper : world.sleepers)
                    if (b2TestOverlap(sleeper.box, box)) candidate(sleeper.fixture);
            }
        } else if (!ownBody->IsAwake()) {
            // Box2D's broad phase paired it with everything near as it moved: its contacts are the
            // candidates.
            for (b2ContactEdge* edge = ownBody->GetContactList(); edge; edge = edge->next) {
                b2Contact* contact = edge->contact;
                b2Fixture* other = contact->GetFixtureA() == own   ? contact->GetFixtureB()
                                   : contact->GetFixtureB() == own ? contact->GetFixtureA()
                                                                   : nullptr;
                if (other && unseenBySleep(own, other)) record(own, other);
            }
        }
    }
    world.watched.clear();

    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());  // both sides may find a pair
    for (const Overlap& overlap : found) {
        if (std::binary_search(previous.begin(), previous.end(), overlap)) continue;
        FixtureRecord& a = world.fixtures[overlap.a];
        FixtureRecord& b = world.fixtures[overlap.b];
        if (world.AlreadyTouching(a.owner, overlap.first, b.owner, overlap.second)) continue;
        // A touching contact was reported before its bodies fell asleep.
        if (b2Contact* contact = ContactBetween(a.fixture, b.fixture); contact && contact->IsTouching())
            continue;
        PendingContact event;
        event.a = a.owner;
        event.b = b.owner;
        event.fixtureA = {overlap.a};
        event.fixtureB = {overlap.b};
        event.serialA = overlap.first;
        event.serialB = overlap.second;
        event.trigger = true;
        world.pending.push_back(event);
    }
    std::swap(found, previous);
}

void PhysicsServer::DeliverEvents() {
    World& world = *_world;
    auto stillMeet = [&world](const PendingContact& event) {
        const FixtureRecord& a = world.fixtures[event.fixtureA.value];
        const FixtureRecord& b = world.fixtures[event.fixtureB.value];
        return a.fixture && b.fixture && a.serial == event.serialA && b.serial == event.serialB &&
               event.a->isActiveAndEnabled() && event.b->isActiveAndEnabled();
    };
    auto deliver = [&](const PendingContact& event, Collider2D* own, Collider2D* other, bool ownIsA) {
        Collision2D collision;
        if (!event.trigger) {
            collision.collider = other;
            collision.rigidbody = other->attachedRigidbody();
            collision.ownCollider = own;
            collision.ownRigidbody = own->attachedRigidbody();
            collision.normal = physics::FromB2(ownIsA ? -event.normal : event.normal);
            collision.pointCount = event.pointCount;
            for (int i = 0; i < event.pointCount; ++i)
                collision.points[static_cast<size_t>(i)] = physics::FromB2(event.points[i]);
            collision.relativeVelocity = physics::FromB2(ownIsA ? event.velocityB - event.velocityA
                                                                : event.velocityA - event.velocityB);
        }
        Rigidbody2D* ownBody = own->attachedRigidbody();
        GameObject* objects[2] = {own->gameObject(), ownBody ? ownBody->gameObject() : nullptr};
        if (objects[1] == objects[0]) objects[1] = nullptr;
        auto& receivers = world.receivers;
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
    std::swap(events, world.pending);
    for (const PendingContact& event : events) {
        if (stillMeet(event)) deliver(event, event.a, event.b, true);
        if (stillMeet(event)) deliver(event, event.b, event.a, false);
    }
    events.clear();
    if (world.pending.empty()) std::swap(events, world.pending);  // keep the capacity
}

}  // namespace rt
