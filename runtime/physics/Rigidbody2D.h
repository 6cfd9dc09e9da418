#pragma once
#include "runtime/core/Component.h"
#include "runtime/core/Vector2.h"
#include "runtime/physics/ForceMode2D.h"
#include "runtime/physics/PhysicsClient.h"
#include "runtime/physics/PhysicsId.h"
#include "runtime/physics/PhysicsPose.h"
#include "runtime/physics/RigidbodySleepMode2D.h"
#include "runtime/physics/RigidbodyType2D.h"

namespace rt {

class PhysicsServer;

// A body in the physics world; the colliders on its object and below (up to the next body) move with it.
// Its mass is 1 unless set, whatever the size of its colliders, so an impulse means the same on every
// body; the rotational inertia follows the colliders' shapes. Angles are degrees, counter-clockwise.
// Defaults: dynamic, mass 1, gravity scale 1, drag 0, angular drag 0.05.
//
// Sleeping: a resting body falls asleep by itself unless its sleep mode is NeverSleep; Sleep() stops it at
// once (its velocities read zero).
// It stays asleep until WakeUp(), a non-zero velocity write, a force or impulse, or a contact with an awake
// dynamic or kinematic body; a static or transform-moved collider touching it does not wake it (a trigger
// moved onto it still reports the enter).
// Out of the world (disabled, or its object inactive) it keeps its velocities and comes back with them,
// where its transform is.
class Rigidbody2D final : public Component, public PhysicsClient {
public:
    RigidbodyType2D bodyType() const { return _bodyType; }
    void setBodyType(RigidbodyType2D value);

    // World units per second.
    Vector2 velocity() const;
    void setVelocity(Vector2 value);
    // Degrees per second.
    float angularVelocity() const;
    void setAngularVelocity(float degreesPerSecond);

    float mass() const { return _mass; }
    void setMass(float value);
    float gravityScale() const { return _gravityScale; }
    void setGravityScale(float value);
    // Linear and angular damping: the share of the speed lost per second, roughly.
    float drag() const { return _drag; }
    void setDrag(float value);
    float angularDrag() const { return _angularDrag; }
    void setAngularDrag(float value);
    bool freezeRotation() const { return _freezeRotation; }
    void setFreezeRotation(bool value);

    // The body's pose in the world (its transform's while it is out of the world).
    Vector2 position() const;
    float rotation() const;

    // A force (over the next step) or an impulse (at once) through the centre of mass, or at a world point.
    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddForceAtPosition(Vector2 force, Vector2 worldPoint, ForceMode2D mode = ForceMode2D::Force);
    // In Box2D's units: an impulse of t changes the angular velocity by t / inertia radians per second.
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

    RigidbodySleepMode2D sleepMode() const { return _sleepMode; }
    // NeverSleep wakes a sleeping body.
    void setSleepMode(RigidbodySleepMode2D value);
    void Sleep();
    void WakeUp();
    // Both false while the body is out of the world.
    bool IsSleeping() const;
    bool IsAwake() const;

    // The server's id of the body; none while it is out of the world.
    PhysicsBodyId bodyId() const { return _body; }

    void OnEnable() override;
    void OnDisable() override;
    void OnRemoved() override;

private:
    void EnterWorld();
    void LeaveWorld();
    // The colliders below that may belong to this body, as they move to it or away from it.
    void TellColliders();
    void SyncBeforeStep() override;
    void WriteAfterStep() override;
    bool Accepts(float value, const char* what) const;
    bool Accepts(Vector2 value, const char* what) const;

    RigidbodyType2D _bodyType = RigidbodyType2D::Dynamic;
    float _mass = 1;
    float _gravityScale = 1;
    float _drag = 0;
    float _angularDrag = 0.05f;
    bool _freezeRotation = false;
    RigidbodySleepMode2D _sleepMode = RigidbodySleepMode2D::StartAwake;
    // Kept while the body is out of the world.
    Vector2 _velocity;
    float _angularVelocity = 0;

    PhysicsServer* _server = nullptr;  // set while in the world
    PhysicsClientId _client;
    PhysicsBodyId _body;
    unsigned long long _seenVersion = 0;
    // The pose last exchanged with the transform.
    PhysicsPose _synced;
};

}  // namespace rt
