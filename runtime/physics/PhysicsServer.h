#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "runtime/core/Subsystem.h"
#include "runtime/core/Vector2.h"
#include "runtime/physics/CollisionMatrix.h"
#include "runtime/physics/PhysicsId.h"

namespace rt {

class Collider2D;
class Rigidbody2D;

// The physics world (Box2D). Each fixed step: bodies and colliders whose transforms moved since the last
// step follow them, the world steps, moving bodies write their transforms, then the step's trigger-enter
// and collision-enter events go out (never from inside the solver, so handlers may change anything).
//
// Events reach every enabled component of each collider's object and, when different, of its body's
// object, while both colliders stay enabled and active. Which pairs meet, always within the layer matrix:
//   - trigger-enter: at least one is a trigger and at least one belongs to a dynamic or kinematic body;
//   - collision-enter: both are solid and at least one body is dynamic;
//   - two static colliders never meet.
// A trigger pair enters once while it touches: a trigger moved onto a sleeping body enters in that step
// (the body sleeps on), and a collider moved to another body while touching enters no second time. A contact
// is dropped when one collider has left the world and come back (a new fixture) before its delivery.
class PhysicsServer : public Subsystem {
public:
    // Reads "Config/physics" and the collision matrix of "Config/layers".
    PhysicsServer();
    ~PhysicsServer() override;
    PhysicsServer(const PhysicsServer&) = delete;
    PhysicsServer& operator=(const PhysicsServer&) = delete;

    void FixedStep(float dt) override;

    Vector2 gravity() const;
    void setGravity(Vector2 value);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;
    // Existing colliders are filtered again at once.
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);

    // The Box2D side, defined for the physics sources only.
    struct World;

private:
    friend class Collider2D;
    friend class Rigidbody2D;

    World& world() { return *_world; }
    void Add(Rigidbody2D* body);
    void Remove(Rigidbody2D* body);
    void Add(Collider2D* collider);
    void Remove(Collider2D* collider);
    // Bodies and colliders know their place in the server's list, so either leaves it in constant time.
    template <class T>
    static void AddIndexed(std::vector<T*>& list, T* item);
    template <class T>
    static void RemoveIndexed(std::vector<T*>& list, T* item, const char* stale);
    uint64_t NextFixtureSerial() { return ++_fixtureSerial; }
    // Before a collider's fixture is remade on another body: the pairs it touches now begin no second time.
    void CarryContacts(Collider2D* collider);
    // The trigger pairs Box2D does not report: it makes no contacts between two non-dynamic bodies (pairs
    // with a kinematic body are looked for here), and updates no contact whose bodies are all asleep or
    // static (pairs of the colliders moved by code, or new, are looked for here).
    void FindOverlapsBox2DMisses();
    void DeliverEvents();

    CollisionMatrix _matrix;
    int _velocityIterations = 8;
    int _positionIterations = 3;
    std::unique_ptr<World> _world;
    std::vector<Rigidbody2D*> _bodies;
    std::vector<Collider2D*> _colliders;
    uint64_t _fixtureSerial = 0;
};

}  // namespace rt
