#include "runtime/physics/Rigidbody2D.h"

#include <cmath>
#include <string>
#include <utility>

#include "runtime/core/Engine.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Log.h"
#include "runtime/physics/Collider2D.h"
#include "runtime/physics/PhysicsServer.h"
#include "runtime/resources/ComponentClass.h"

namespace rt {
namespace {

const ComponentClass<Rigidbody2D> kClass("Rigidbody2D", [](auto& c) {
    c.Property("bodyType", &Rigidbody2D::bodyType, &Rigidbody2D::setBodyType);
    c.Property("mass", &Rigidbody2D::mass, &Rigidbody2D::setMass);
    c.Property("gravityScale", &Rigidbody2D::gravityScale, &Rigidbody2D::setGravityScale);
    c.Property("drag", &Rigidbody2D::drag, &Rigidbody2D::setDrag);
    c.Property("angularDrag", &Rigidbody2D::angularDrag, &Rigidbody2D::setAngularDrag);
    c.Property("freezeRotation", &Rigidbody2D::freezeRotation, &Rigidbody2D::setFreezeRotation);
    c.Property("sleepMode", &Rigidbody2D::sleepMode, &Rigidbody2D::setSleepMode);
});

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
    if (_body) _server->SetBodyType(_body, value);
}

Vector2 Rigidbody2D::velocity() const { return _body ? _server->Velocity(_body) : _velocity; }

void Rigidbody2D::setVelocity(Vector2 value) {
    if (!Accepts(value, "velocity")) return;
    _velocity = value;
    if (_body) _server->SetVelocity(_body, value);
}

float Rigidbody2D::angularVelocity() const {
    return _body ? _server->AngularVelocity(_body) : _angularVelocity;
}

void Rigidbody2D::setAngularVelocity(float degreesPerSecond) {
    if (!Accepts(degreesPerSecond, "angular velocity")) return;
    _angularVelocity = degreesPerSecond;
    if (_body) _server->SetAngularVelocity(_body, degreesPerSecond);
}

void Rigidbody2D::setMass(float value) {
    if (!(value > 0) || !std::isfinite(value)) {
        Log::Error("Rigidbody2D on '" + gameObject()->path() + "': mass must be above 0, not " +
                   std::to_string(value));
        return;
    }
    _mass = value;
    if (_body) _server->SetMass(_body, value);
}

void Rigidbody2D::setGravityScale(float value) {
    if (!Accepts(value, "gravity scale")) return;
    _gravityScale = value;
    if (_body) _server->SetGravityScale(_body, value);
}

void Rigidbody2D::setDrag(float value) {
    if (!Accepts(value, "drag")) return;
    _drag = std::max(0.0f, value);
    if (_body) _server->SetDrag(_body, _drag);
}

void Rigidbody2D::setAngularDrag(float value) {
    if (!Accepts(value, "angular drag")) return;
    _angularDrag = std::max(0.0f, value);
    if (_body) _server->SetAngularDrag(_body, _angularDrag);
}

void Rigidbody2D::setFreezeRotation(bool value) {
    _freezeRotation = value;
    if (_body) _server->SetFreezeRotation(_body, value);
}

Vector2 Rigidbody2D::position() const {
    return _body ? _server->Pose(_body).position : Vector2(transform()->position());
}

float Rigidbody2D::rotation() const {
    return _body ? _server->Pose(_body).angle * kDegreesPerRadian : transform()->eulerAngles().z;
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
    if (_body && Accepts(force, "force")) _server->AddForce(_body, force, mode);
}

void Rigidbody2D::AddForceAtPosition(Vector2 force, Vector2 worldPoint, ForceMode2D mode) {
    if (_body && Accepts(force, "force") && Accepts(worldPoint, "force position"))
        _server->AddForceAtPosition(_body, force, worldPoint, mode);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    if (_body && Accepts(torque, "torque")) _server->AddTorque(_body, torque, mode);
}

void Rigidbody2D::setSleepMode(RigidbodySleepMode2D value) {
    if (value != RigidbodySleepMode2D::NeverSleep && value != RigidbodySleepMode2D::StartAwake) {
        Log::Error("Rigidbody2D on '" + gameObject()->path() + "': no sleep mode " +
                   std::to_string(static_cast<int>(value)) + " (0 never sleep, 1 start awake)");
        return;
    }
    _sleepMode = value;
    if (_body) _server->SetSleepingAllowed(_body, value != RigidbodySleepMode2D::NeverSleep);
}

void Rigidbody2D::Sleep() {
    if (_body) _server->SetAwake(_body, false);
}

void Rigidbody2D::WakeUp() {
    if (_body) _server->SetAwake(_body, true);
}

bool Rigidbody2D::IsSleeping() const { return _body && !_server->IsAwake(_body); }
bool Rigidbody2D::IsAwake() const { return _body && _server->IsAwake(_body); }

void Rigidbody2D::OnEnable() { EnterWorld(); }
void Rigidbody2D::OnDisable() { LeaveWorld(); }
void Rigidbody2D::OnRemoved() { LeaveWorld(); }

void Rigidbody2D::EnterWorld() {
    if (_server) return;
    _server = &Engine::Current().GetSubsystem<PhysicsServer>();
    PhysicsBodySettings settings;
    settings.type = _bodyType;
    settings.pose = WorldPose(*transform());
    settings.velocity = _velocity;
    settings.angularVelocity = _angularVelocity;
    settings.mass = _mass;
    settings.gravityScale = _gravityScale;
    settings.drag = _drag;
    settings.angularDrag = _angularDrag;
    settings.freezeRotation = _freezeRotation;
    settings.canSleep = _sleepMode != RigidbodySleepMode2D::NeverSleep;
    _body = _server->CreateBody(settings);
    _synced = _server->Pose(_body);
    _seenVersion = transform()->worldVersion();
    _client = _server->Join(*this, true);
    TellColliders();
}

void Rigidbody2D::LeaveWorld() {
    if (!_server) return;
    _velocity = _server->Velocity(_body);
    _angularVelocity = _server->AngularVelocity(_body);
    // Out of the world from here: the colliders take their fixtures off it, to a body further up, to a
    // static body of their own, or to wait for this one to come back.
    PhysicsBodyId body = std::exchange(_body, {});
    TellColliders();
    _server->DestroyBody(body);
    _server->Leave(_client);
    _server = nullptr;
}

void Rigidbody2D::TellColliders() {
    for (Collider2D* collider : gameObject()->GetComponentsInChildren<Collider2D>(true)) {
        PhysicsClient& client = *collider;
        client.BodiesChanged();
    }
}

void Rigidbody2D::SyncBeforeStep() {
    Transform* own = transform();
    if (own->worldVersion() == _seenVersion) return;
    PhysicsPose pose = WorldPose(*own);
    _seenVersion = own->worldVersion();
    if (!pose.finite() || pose == _synced) return;
    _server->MoveBody(_body, pose);
    _synced = pose;
}

void Rigidbody2D::WriteAfterStep() {
    if (_bodyType == RigidbodyType2D::Static) return;
    PhysicsPose pose = _server->Pose(_body);
    bool moved = pose.position.x != _synced.position.x || pose.position.y != _synced.position.y;
    bool turned = pose.angle != _synced.angle;
    if (!moved && !turned) return;
    Transform* own = transform();
    if (moved) {
        // A root's world position is its local one: no matrix to build for its depth.
        float depth = own->parent() ? own->position().z : own->localPosition().z;
        own->setPosition({pose.position.x, pose.position.y, depth});
    }
    if (turned) own->setEulerAngles({0, 0, pose.angle * kDegreesPerRadian});
    _synced = pose;
    _seenVersion = own->worldVersion();  // the writes above cleaned the ancestors
}

}  // namespace rt
