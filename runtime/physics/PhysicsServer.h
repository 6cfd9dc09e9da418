#pragma once
#include <memory>

#include "runtime/core/Subsystem.h"
#include "runtime/core/Vector2.h"
#include "runtime/physics/CollisionMatrix.h"
#include "runtime/physics/ForceMode2D.h"
#include "runtime/physics/PhysicsClient.h"
#include "runtime/physics/PhysicsId.h"
#include "runtime/physics/PhysicsPose.h"
#include "runtime/physics/RigidbodyType2D.h"

namespace rt {

class Collider2D;

// What a new body starts with. Velocities in units and degrees per second.
struct PhysicsBodySettings {
    RigidbodyType2D type = RigidbodyType2D::Static;
    PhysicsPose pose;
    Vector2 velocity;
    float angularVelocity = 0;
    float mass = 1;
    float gravityScale = 1;
    float drag = 0;
    float angularDrag = 0;
    bool freezeRotation = false;
    bool canSleep = true;
};

// A shape in its body's frame: a box of half extents halfSize turned by angle (radians) about center, or a
// circle of radius about center.
struct PhysicsShape {
    bool circle = false;
    Vector2 halfSize;
    float radius = 0;
    Vector2 center;
    float angle = 0;
    bool operator==(const PhysicsShape&) const = default;
};

struct PhysicsFixtureSettings {
    PhysicsShape shape;
    bool trigger = false;
    int layer = 0;
    float friction = 0.4f;
    float bounciness = 0;
    Collider2D* owner = nullptr;  // hears the fixture's contact events; must outlive the fixture
};

// The physics world (Box2D), the only owner of its bodies and fixtures: components hold ids and ask for
// everything through the operations below. Each fixed step: the registered components bring bodies and
// fixtures up to date with their transforms, the world steps, moving bodies write their transforms, then the
// step's trigger-enter and collision-enter events go out (never from inside the solver, so handlers may
// change anything).
//
// Events reach every enabled component of each collider's object and, when different, of its body's
// object, while both colliders stay enabled and active. Which pairs meet, always within the layer matrix:
//   - trigger-enter: at least one is a trigger and at least one belongs to a dynamic or kinematic body;
//   - collision-enter: both are solid and at least one body is dynamic;
//   - two static colliders never meet.
// A trigger pair enters once while it touches: a trigger moved onto a sleeping body enters in that step
// (the body sleeps on), and a fixture remade on another body while touching enters no second time. A contact
// is dropped when one fixture has been destroyed (and perhaps remade) before its delivery.
//
// Ids are checked at the entry points: an id of none is ignored, a stale one is a contract failure.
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
    // Existing fixtures are filtered again at once.
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);

    // Components called before every step (and after it, when asked), in the order they joined (freed
    // places are reused).
    PhysicsClientId Join(PhysicsClient& client, bool afterStep = false);
    void Leave(PhysicsClientId& client);

    // Bodies. The mass is the settings' whatever the shapes; centre and inertia follow the fixtures.
    PhysicsBodyId CreateBody(const PhysicsBodySettings& settings);
    // Its fixtures go with it (their ids must be dropped); the id reads as none.
    void DestroyBody(PhysicsBodyId& body);
    void SetBodyType(PhysicsBodyId body, RigidbodyType2D type);
    void SetMass(PhysicsBodyId body, float mass);
    void SetGravityScale(PhysicsBodyId body, float scale);
    void SetDrag(PhysicsBodyId body, float drag);
    void SetAngularDrag(PhysicsBodyId body, float drag);
    void SetFreezeRotation(PhysicsBodyId body, bool freeze);
    // Disallowing sleep wakes a sleeping body.
    void SetSleepingAllowed(PhysicsBodyId body, bool allowed);
    PhysicsPose Pose(PhysicsBodyId body) const;
    // Placed by code, not by the solver: a sleeping body sleeps on, and the pairs it makes with sleeping
    // bodies are looked for after the step.
    void MoveBody(PhysicsBodyId body, const PhysicsPose& pose);
    Vector2 Velocity(PhysicsBodyId body) const;
    void SetVelocity(PhysicsBodyId body, Vector2 velocity);
    // Degrees per second.
    float AngularVelocity(PhysicsBodyId body) const;
    void SetAngularVelocity(PhysicsBodyId body, float degreesPerSecond);
    // Through the centre of mass, or at a world point; forces and impulses wake the body.
    void AddForce(PhysicsBodyId body, Vector2 force, ForceMode2D mode);
    void AddForceAtPosition(PhysicsBodyId body, Vector2 force, Vector2 worldPoint, ForceMode2D mode);
    void AddTorque(PhysicsBodyId body, float torque, ForceMode2D mode);
    void SetAwake(PhysicsBodyId body, bool awake);
    bool IsAwake(PhysicsBodyId body) const;

    // Fixtures, on a body made above.
    PhysicsFixtureId CreateFixture(PhysicsBodyId body, const PhysicsFixtureSettings& settings);
    void DestroyFixture(PhysicsFixtureId& fixture);
    // In place: the contacts it has go on (a new fixture would end and begin them again).
    void Reshape(PhysicsFixtureId fixture, const PhysicsShape& shape);
    void SetTrigger(PhysicsFixtureId fixture, bool trigger);
    // Touching contacts take the new surface at once.
    void SetSurface(PhysicsFixtureId fixture, float friction, float bounciness);
    void SetLayer(PhysicsFixtureId fixture, int layer);
    // Before a fixture is destroyed to be remade on another body: the pairs it touches now begin no second
    // time for its owner in this step.
    void CarryContacts(PhysicsFixtureId fixture);

    struct World;  // the Box2D side, defined for the server's sources only

private:
    // The trigger pairs Box2D does not report: it makes no contacts between two non-dynamic bodies (pairs
    // with a kinematic body are looked for here), and updates no contact whose bodies are all asleep or
    // static (pairs of the fixtures moved by code, or new, are looked for here).
    void FindOverlapsBox2DMisses();
    void DeliverEvents();

    CollisionMatrix _matrix;
    int _velocityIterations = 8;
    int _positionIterations = 3;
    std::unique_ptr<World> _world;
};

}  // namespace rt
