#pragma once
// The physics server's Box2D side: its world, the records behind the ids that components hold, and the
// contact records of a step. Private to the server's sources (PhysicsServer*.cpp).
#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "runtime/core/Check.h"
#include "runtime/physics/Box2DConversions.h"
#include "runtime/physics/PhysicsServer.h"

namespace rt {
namespace physics {

// Records by number; slot 0 is none, freed slots are reused.
template <class Record>
class Slots {
public:
    Slots() : _records(1) {}
    uint32_t Add(Record record) {
        if (_free.empty()) {
            _records.push_back(std::move(record));
            return static_cast<uint32_t>(_records.size() - 1);
        }
        uint32_t index = _free.back();
        _free.pop_back();
        _records[index] = std::move(record);
        return index;
    }
    void Remove(uint32_t index) {
        _records[index] = Record{};
        _free.push_back(index);
    }
    // Whether the id names a live record; a stale or foreign one fails the contract check.
    bool Holds(uint32_t index) const {
        return index != 0 &&
               SB_CHECK(index < _records.size() && _records[index], "a physics id the server does not hold");
    }
    Record& operator[](uint32_t index) { return _records[index]; }
    const Record& operator[](uint32_t index) const { return _records[index]; }
    size_t end() const { return _records.size(); }

private:
    std::vector<Record> _records;
    std::vector<uint32_t> _free;
};

struct BodyRecord {
    b2Body* body = nullptr;
    b2BodyType type = b2_staticBody;  // the body's, read without a visit to it
    float mass = 1;
    uint32_t moverIndex = 0;   // its place in the list of dynamic and kinematic bodies
    bool inSleepTree = false;  // a sleeping dynamic body, its fixtures in the sleeping tree
    explicit operator bool() const { return body != nullptr; }
};

struct FixtureRecord {
    b2Fixture* fixture = nullptr;
    Collider2D* owner = nullptr;
    uint64_t serial = 0;  // new for every fixture, so pair records never mix two lives of one slot
    int layer = 0;
    bool placed = false;  // made, reshaped or moved by code since the last step, and watched
    int32_t sleepProxy = b2_nullNode;
    explicit operator bool() const { return fixture != nullptr; }
};

struct ClientRecord {
    PhysicsClient* client = nullptr;
    bool afterStep = false;
    explicit operator bool() const { return client != nullptr; }
};

// A contact that began during the step, delivered after it. The owners may be destroyed by earlier
// handlers; their memory lives until the end of the frame, and a fixture that is gone (or remade) by then
// no longer carries the serial recorded here.
struct PendingContact {
    Collider2D* a = nullptr;
    Collider2D* b = nullptr;
    PhysicsFixtureId fixtureA, fixtureB;
    uint64_t serialA = 0;
    uint64_t serialB = 0;
    bool trigger = false;
    b2Vec2 normal{0, 0};  // from a towards b
    b2Vec2 points[b2_maxManifoldPoints] = {};
    int pointCount = 0;
    b2Vec2 velocityA{0, 0};
    b2Vec2 velocityB{0, 0};
};

// A trigger pair Box2D does not update that overlaps after a step, keyed by the two fixtures' serials.
struct Overlap {
    uint64_t first = 0;
    uint64_t second = 0;
    uint32_t a = 0;  // the fixtures' slots
    uint32_t b = 0;
    bool operator<(const Overlap& other) const {
        return first != other.first ? first < other.first : second < other.second;
    }
    bool operator==(const Overlap& other) const { return first == other.first && second == other.second; }
};

// A pair that touched when one owner's fixture was about to be remade on another body: the new fixture's
// first contact with the other is no new enter.
struct CarriedContact {
    const Collider2D* own = nullptr;
    uint64_t otherSerial = 0;
    bool operator==(const CarriedContact&) const = default;
};

// A fixture in the sleeping tree and its box there.
struct Sleeper {
    b2AABB box;
    b2Fixture* fixture = nullptr;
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

    // What an id stands for; null for none.
    b2Body* Find(PhysicsBodyId id) const { return bodies.Holds(id.value) ? bodies[id.value].body : nullptr; }
    physics::FixtureRecord* Find(PhysicsFixtureId id) {
        return fixtures.Holds(id.value) ? &fixtures[id.value] : nullptr;
    }
    physics::FixtureRecord& RecordOf(b2Fixture* fixture) {
        return fixtures[static_cast<uint32_t>(fixture->GetUserData().pointer)];
    }
    physics::BodyRecord& RecordOf(b2Body* body) {
        return bodies[static_cast<uint32_t>(body->GetUserData().pointer)];
    }

    // The one pair filter: Box2D's step asks it for every new pair, the passes for the pairs Box2D misses.
    bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override {
        return matrix.Collides(RecordOf(fixtureA).layer, RecordOf(fixtureB).layer);
    }
    // A trigger pair Box2D will not report that overlaps now: other's body is static or asleep, or own's is
    // kinematic and other's not dynamic.
    bool UnseenOverlap(b2Fixture* own, b2Fixture* other) {
        b2Body* ownBody = own->GetBody();
        b2Body* otherBody = other->GetBody();
        if (!b2TestOverlap(own->GetAABB(0), other->GetAABB(0)) || ownBody == otherBody) return false;
        if ((!own->IsSensor() && !other->IsSensor()) || !ShouldCollide(own, other)) return false;
        return b2TestOverlap(own->GetShape(), 0, other->GetShape(), 0, ownBody->GetTransform(),
                             otherBody->GetTransform());
    }

    void BeginContact(b2Contact* contact) override;

    // A trigger pair that began before Box2D could see it (found as an unseen overlap in the last step), or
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

    // The sleeping tree holds the fixtures of sleeping dynamic bodies alone, so a trigger moved by code
    // finds the few it may newly touch without walking the whole world.
    void AddToSleepTree(physics::BodyRecord& record);
    void RemoveFromSleepTree(physics::BodyRecord& record);
    // After a sleeping body's fixture moved or changed shape.
    void MoveInSleepTree(physics::FixtureRecord& record);
    void LeaveSleepTree(physics::FixtureRecord& record);
    // A box around everything in the sleeping tree (one that overlaps nothing when it is empty), most
    // moved fixtures being nowhere near a sleeping body; it also brings the list of sleepers up to date.
    const b2AABB& SleepBounds();
    void SleepersChanged() { sleepBoundsStale = true; }
    // Made, reshaped, moved or refiltered by code: its unseen pairs are looked for after the next step.
    void Watch(uint32_t slot) {
        if (!std::exchange(fixtures[slot].placed, true)) watched.push_back(slot);
    }
    void WatchFixtures(b2Body* body) {
        for (b2Fixture* fixture = body->GetFixtureList(); fixture; fixture = fixture->GetNext())
            Watch(static_cast<uint32_t>(fixture->GetUserData().pointer));
    }
    // Keeps the body in the list of movers while it is dynamic or kinematic.
    void SetType(uint32_t slot, b2BodyType type) {
        physics::BodyRecord& record = bodies[slot];
        bool was = record.type != b2_staticBody, is = type != b2_staticBody;
        record.type = type;
        if (is && !was) {
            record.moverIndex = static_cast<uint32_t>(movers.size());
            movers.push_back(slot);
        } else if (was && !is) {
            movers[record.moverIndex] = movers.back();
            bodies[movers.back()].moverIndex = record.moverIndex;
            movers.pop_back();
        }
    }

    const CollisionMatrix& matrix;
    b2World world;
    physics::Slots<physics::BodyRecord> bodies;
    physics::Slots<physics::FixtureRecord> fixtures;
    std::vector<uint32_t> movers;  // the dynamic and kinematic bodies' slots
    physics::Slots<physics::ClientRecord> clients;
    std::vector<uint32_t> writers;  // the slots of the clients called after the step, in order
    uint64_t lastSerial = 0;
    b2DynamicTree sleepTree;
    b2AABB sleepBounds;
    std::vector<physics::Sleeper> sleepers;  // what the tree holds, as of the last SleepBounds()
    uint32_t sleeperLayers = 0;              // their layers, one bit each
    bool sleeperTriggers = false;            // whether any of them is a trigger
    bool sleepBoundsStale = true;

    std::vector<physics::PendingContact> pending;
    // Trigger pairs Box2D does not update (no dynamic body, or nothing awake), found after each step.
    std::vector<physics::Overlap> overlaps;
    std::vector<physics::Overlap> previousOverlaps;
    // The fixtures whose blind pairs are looked for after the next step, by slot (a freed slot may stay).
    std::vector<uint32_t> watched;
    std::vector<physics::CarriedContact> carried;
    std::vector<Component*> receivers;
};

}  // namespace rt
