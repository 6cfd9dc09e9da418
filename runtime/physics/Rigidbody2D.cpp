#include "runtime/physics/Rigidbody2D.h"

#include <cmath>
#include <string>

#include "runtime/core/Engine.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Log.h"
#include "runtime/physics/Collider2D.h"
#include "runtime/physics/PhysicsWorld.h"
#include "runtime/resources/ComponentClass.h"

namespace rt {
namespace {

using World = PhysicsServer::World;

const ComponentClass<Rigidbody2D> kClass("Rigidbody2D", [](auto& c) {
    c.Property("bodyType", &Rigidbody2D::bodyType, &Rigidbody2D::setBodyType);
    c.Property("mass", &Rigidbody2D::mass, &Rigidbody2D::setMass);
    c.Property("gravityScale", &Rigidbody2D::gravityScale, &Rigidbody2D::setGravityScale);
    c.Property("drag", &Rigidbody2D::drag, &Rigidbody2D::setDrag);
    c.Property("angularDrag", &Rigidbody2D::angularDrag, &Rigidbody2D::setAngularDrag);
    c.Property("freezeRotation", &Rigidbody2D::freezeRotation, &Rigidbody2D::setFreezeRotation);
    c.Property("sleepMode", &Rigidbody2D::sleepMode, &Rigidbody2D::setSleepMode);
});

b2BodyType ToB2(RigidbodyType2D type) {
    switch (type) {
        case RigidbodyType2D::Kinematic:
            return b2_kinematicBody;
        case RigidbodyType2D::Static:
            return b2_staticBody;
        case RigidbodyType2D::Dynamic:
            break;
    }
    return b2_dynamicBody;
}

}  // namespace

bool Rigidbody2D::Accepts(float value, const char* what) const {
    if (std::isfinite(value)) return true;
    Log::Error("Rigidbody2D on '" + gameObject()->path() + "': " + what + " must be a finite number");
    return false;
}

bool Rigidbody2D::Accepts(Vector2 value, const char* what) const {
    return Accepts(value.x, what) && Accepts(value.y, what);
}

void Rigidbody2D::setBodyType(RigidbodyType2D value) {
    if (value != RigidbodyType2D::Dynamic && value != RigidbodyType2D::Kinematic &&
        value != RigidbodyType2D::Static) {
        Log::Error("Rigidbody2D on '" + gameObject()->path() + "': no body type " +
                   std::to_string(static_cast<int>(value)) + " (0 dynamic, 1 kinematic, 2 static)");
        return;
    }
    _bodyType = value;
    if (!_body) return;
    World::BodyOf(*this)->SetType(ToB2(value));
    UpdateMass();
}

Vector2 Rigidbody2D::velocity() const {
    return _body ? physics::FromB2(World::BodyOf(*this)->GetLinearVelocity()) : _velocity;
}

void Rigidbody2D::setVelocity(Vector2 value) {
    if (!Accepts(value, "velocity")) return;
    _velocity = value;
    if (_body) World::BodyOf(*this)->SetLinearVelocity(physics::ToB2(value));
}

float Rigidbody2D::angularVelocity() const {
    return _body ? World::BodyOf(*this)->GetAngularVelocity() * physics::kDegreesPerRadian : _angularVelocity;
}

void Rigidbody2D::setAngularVelocity(float degreesPerSecond) {
    if (!Accepts(degreesPerSecond, "angular velocity")) return;
    _angularVelocity = degreesPerSecond;
    if (_body) World::BodyOf(*this)->SetAngularVelocity(degreesPerSecond * physics::kRadiansPerDegree);
}

void Rigidbody2D::setMass(float value) {
    if (!(value > 0) || !std::isfinite(value)) {
        Log::Error("Rigidbody2D on '" + gameObject()->path() + "': mass must be above 0, not " +
                   std::to_string(value));
        return;
    }
    _mass = value;
    UpdateMass();
}

void Rigidbody2D::setGravityScale(float value) {
    if (!Accepts(value, "gravity scale")) return;
    _gravityScale = value;
    if (_body) World::BodyOf(*this)->SetGravityScale(value);
}

void Rigidbody2D::setDrag(float value) {
    if (!Accepts(value, "drag")) return;
    _drag = std::max(0.0f, value);
    if (_body) World::BodyOf(*this)->SetLinearDamping(_drag);
}

void Rigidbody2D::setAngularDrag(float value) {
    if (!Accepts(value, "angular drag")) return;
    _angularDrag = std::max(0.0f, value);
    if (_body) World::BodyOf(*this)->SetAngularDamping(_angularDrag);
}

void Rigidbody2D::setFreezeRotation(bool value) {
    _freezeRotation = value;
    if (!_body) return;
    World::BodyOf(*this)->SetFixedRotation(value);
    UpdateMass();  // Box2D recomputes the mass from densities here
}

Vector2 Rigidbody2D::position() const {
    return _body ? physics::FromB2(World::BodyOf(*this)->GetPosition()) : Vector2(transform()->position());
}

float Rigidbody2D::rotation() const {
    return _body ? World::BodyOf(*this)->GetAngle() * physics::kDegreesPerRadian
                 : transform()->eulerAngles().z;
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
    if (!_body || !Accepts(force, "force")) return;
    if (mode == ForceMode2D::Impulse)
        World::BodyOf(*this)->ApplyLinearImpulseToCenter(physics::ToB2(force), true);
    else
        World::BodyOf(*this)->ApplyForceToCenter(physics::ToB2(force), true);
}

void Rigidbody2D::AddForceAtPosition(Vector2 force, Vector2 worldPoint, ForceMode2D mode) {
    if (!_body || !Accepts(force, "force") || !Accepts(worldPoint, "force position")) return;
    if (mode == ForceMode2D::Impulse)
        World::BodyOf(*this)->ApplyLinearImpulse(physics::ToB2(force), physics::ToB2(worldPoint), true);
    else
        World::BodyOf(*this)->ApplyForce(physics::ToB2(force), physics::ToB2(worldPoint), true);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    if (!_body || !Accepts(torque, "torque")) return;
    if (mode == ForceMode2D::Impulse)
        World::BodyOf(*this)->ApplyAngularImpulse(torque, true);
    else
        World::BodyOf(*this)->ApplyTorque(torque, true);
}

void Rigidbody2D::setSleepMode(RigidbodySleepMode2D value) {
    if (value != RigidbodySleepMode2D::NeverSleep && value != RigidbodySleepMode2D::StartAwake) {
        Log::Error("Rigidbody2D on '" + gameObject()->path() + "': no sleep mode " +
                   std::to_string(static_cast<int>(value)) + " (0 never sleep, 1 start awake)");
        return;
    }
    _sleepMode = value;
    if (_body) World::BodyOf(*this)->SetSleepingAllowed(value != RigidbodySleepMode2D::NeverSleep);
}

void Rigidbody2D::Sleep() {
    if (_body) World::BodyOf(*this)->SetAwake(false);
}

void Rigidbody2D::WakeUp() {
    if (_body) World::BodyOf(*this)->SetAwake(true);
}

bool Rigidbody2D::IsSleeping() const { return _body && !World::BodyOf(*this)->IsAwake(); }
bool Rigidbody2D::IsAwake() const { return _body && World::BodyOf(*this)->IsAwake(); }

void Rigidbody2D::OnEnable() { EnterWorld(); }
void Rigidbody2D::OnDisable() { LeaveWorld(); }
void Rigidbody2D::OnRemoved() { LeaveWorld(); }

void Rigidbody2D::EnterWorld() {
    if (_server) return;
    _server = &Engine::Current().GetSubsystem<PhysicsServer>();
    b2BodyDef definition;
    definition.type = ToB2(_bodyType);
    physics::Pose pose = physics::WorldPose(*transform());
    if (pose.finite()) {
        definition.position = pose.position;
        definition.angle = pose.angle;
    }
    definition.linearVelocity = physics::ToB2(_velocity);
    definition.angularVelocity = _angularVelocity * physics::kRadiansPerDegree;
    definition.linearDamping = _drag;
    definition.angularDamping = _angularDrag;
    definition.gravityScale = _gravityScale;
    definition.fixedRotation = _freezeRotation;
    definition.allowSleep = _sleepMode != RigidbodySleepMode2D::NeverSleep;
    _body = _server->world().Keep(_server->world().world.CreateBody(&definition));
    _syncedPosition = physics::FromB2(World::BodyOf(*this)->GetPosition());
    _syncedAngle = World::BodyOf(*this)->GetAngle();
    _seenVersion = transform()->worldVersion();
    _server->Add(this);
    for (Collider2D* collider : gameObject()->GetComponentsInChildren<Collider2D>()) collider->Place();
    UpdateMass();
}

void Rigidbody2D::LeaveWorld() {
    if (!_server) return;
    _velocity = physics::FromB2(World::BodyOf(*this)->GetLinearVelocity());
    _angularVelocity = World::BodyOf(*this)->GetAngularVelocity() * physics::kDegreesPerRadian;
    std::vector<Collider2D*> colliders = std::move(_colliders);
    _colliders.clear();
    for (Collider2D* collider : colliders) {
        if (collider->Live()) _server->CarryContacts(collider);  // it moves to another body or stands alone
        _server->world().Forget(collider->_fixture);             // the body takes its fixtures along
        collider->_body = nullptr;
    }
    _server->world().world.DestroyBody(World::BodyOf(*this));
    _server->world().Forget(_body);
    _server->Remove(this);
    _server = nullptr;
    // They may belong to a body further up now, or be static, or wait for this one to come back.
    for (Collider2D* collider : colliders) collider->Place();
}

void Rigidbody2D::UpdateMass() {
    if (!_body || World::BodyOf(*this)->GetType() != b2_dynamicBody) return;
    float area = 0, inertia = 0;
    b2Vec2 moment(0, 0);
    for (const Collider2D* collider : _colliders) {
        if (!collider->_fixture) continue;
        b2MassData shape;
        World::FixtureOf(*collider)->GetShape()->ComputeMass(&shape, 1.0f);
        area += shape.mass;
        moment += shape.mass * shape.center;
        inertia += shape.I;
    }
    b2MassData data;
    data.mass = _mass;
    data.center.SetZero();
    data.I = 0;
    if (area > 0) {
        b2Vec2 center = (1.0f / area) * moment;
        float centralInertia = (inertia - area * b2Dot(center, center)) * (_mass / area);
        float offsetInertia = _mass * b2Dot(center, center);
        data.center = center;
        // Box2D takes the inertia about the origin and subtracts the offset part again: a central part too
        // small against it would round to nothing (and assert), so such a body does not turn.
        if (centralInertia > 0 && centralInertia > 1e-4f * offsetInertia)
            data.I = centralInertia + offsetInertia;
    }
    World::BodyOf(*this)->SetMassData(&data);
}

void Rigidbody2D::SyncBeforeStep() {
    _movedByTransform = false;
    Transform* own = transform();
    if (own->worldVersion() == _seenVersion) return;
    physics::Pose pose = physics::WorldPose(*own);
    _seenVersion = own->worldVersion();
    if (!pose.finite()) return;
    if (pose.position.x == _syncedPosition.x && pose.position.y == _syncedPosition.y &&
        pose.angle == _syncedAngle)
        return;
    World::BodyOf(*this)->SetTransform(pose.position, pose.angle);
    _movedByTransform = true;
    _syncedPosition = physics::FromB2(pose.position);
    _syncedAngle = pose.angle;
}

void Rigidbody2D::WriteAfterStep() {
    if (World::BodyOf(*this)->GetType() == b2_staticBody) return;
    b2Vec2 position = World::BodyOf(*this)->GetPosition();
    float angle = World::BodyOf(*this)->GetAngle();
    bool moved = position.x != _syncedPosition.x || position.y != _syncedPosition.y;
    bool turned = angle != _syncedAngle;
    if (!moved && !turned) return;
    Transform* own = transform();
    if (moved) {
        // A root's world position is its local one: no matrix to build for its depth.
        float depth = own->parent() ? own->position().z : own->localPosition().z;
        own->setPosition({position.x, position.y, depth});
    }
    if (turned) own->setEulerAngles({0, 0, angle * physics::kDegreesPerRadian});
    _syncedPosition = physics::FromB2(position);
    _syncedAngle = angle;
    _seenVersion = own->worldVersion();  // the writes above cleaned the ancestors
    // Shapes on the body's own transform keep their place in it: nothing to refit.
    for (Collider2D* collider : _colliders)
        if (collider->transform() == own) collider->_seenVersion = _seenVersion;
}

}  // namespace rt
