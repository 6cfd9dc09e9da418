#include "runtime/physics/PhysicsServer.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "runtime/core/Log.h"
#include "runtime/physics/PhysicsMaterial2D.h"
#include "runtime/physics/PhysicsSettings.h"
#include "runtime/physics/PhysicsWorld.h"
#include "runtime/resources/Resources.h"

namespace rt {
namespace {

using physics::FromB2;
using physics::ToB2;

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

void FitShape(b2Shape* target, const PhysicsShape& shape) {
    if (shape.circle) {
        auto* circle = static_cast<b2CircleShape*>(target);
        circle->m_p = ToB2(shape.center);
        circle->m_radius = shape.radius;
    } else {
        static_cast<b2PolygonShape*>(target)->SetAsBox(shape.halfSize.x, shape.halfSize.y, ToB2(shape.center),
                                                       shape.angle);
    }
}

// The mass as set, the centre and inertia from the fixtures' shapes (density 1, scaled to the mass).
void UpdateMass(b2Body* body, float mass) {
    if (body->GetType() != b2_dynamicBody) return;
    float area = 0, inertia = 0;
    b2Vec2 moment(0, 0);
    for (b2Fixture* fixture = body->GetFixtureList(); fixture; fixture = fixture->GetNext()) {
        b2MassData shape;
        fixture->GetShape()->ComputeMass(&shape, 1.0f);
        area += shape.mass;
        moment += shape.mass * shape.center;
        inertia += shape.I;
    }
    b2MassData data;
    data.mass = mass;
    data.center.SetZero();
    data.I = 0;
    if (area > 0) {
        b2Vec2 center = (1.0f / area) * moment;
        float centralInertia = (inertia - area * b2Dot(center, center)) * (mass / area);
        float offsetInertia = mass * b2Dot(center, center);
        data.center = center;
        // Box2D takes the inertia about the origin and subtracts the offset part again: a central part too
        // small against it would round to nothing (and assert), so such a body does not turn.
        if (centralInertia > 0 && centralInertia > 1e-4f * offsetInertia)
            data.I = centralInertia + offsetInertia;
    }
    body->SetMassData(&data);
}

}  // namespace

PhysicsServer::PhysicsServer() {
    Resources::RegisterKind<PhysicsMaterial2D>();
    PhysicsSettings settings = PhysicsSettings::Load();
    _matrix = CollisionMatrix::Load();
    _velocityIterations = settings.velocityIterations;
    _positionIterations = settings.positionIterations;
    _world = std::make_unique<World>(_matrix, ToB2(settings.gravity));
}

PhysicsServer::~PhysicsServer() = default;

Vector2 PhysicsServer::gravity() const { return FromB2(_world->world.GetGravity()); }

void PhysicsServer::setGravity(Vector2 value) {
    if (!std::isfinite(value.x) || !std::isfinite(value.y)) {
        Log::Error("Physics: gravity must be finite");
        return;
    }
    _world->world.SetGravity(ToB2(value));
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
    for (uint32_t slot = 1; slot < _world->fixtures.end(); ++slot) {
        if (b2Fixture* fixture = _world->fixtures[slot].fixture) {
            fixture->Refilter();
            _world->Watch(slot);
        }
    }
}

PhysicsClientId PhysicsServer::Join(PhysicsClient& client, bool afterStep) {
    uint32_t slot = _world->clients.Add({&client, afterStep});
    // Most clients are only called before the step: the few called after it have a list of their own.
    if (auto& writers = _world->writers; afterStep)
        writers.insert(std::lower_bound(writers.begin(), writers.end(), slot), slot);
    return {slot};
}

void PhysicsServer::Leave(PhysicsClientId& client) {
    if (_world->clients.Holds(client.value)) {
        if (auto& writers = _world->writers; _world->clients[client.value].afterStep)
            writers.erase(std::lower_bound(writers.begin(), writers.end(), client.value));
        _world->clients.Remove(client.value);
    }
    client = {};
}

// Bodies -------------------------------------------------------------------------------------------------

PhysicsBodyId PhysicsServer::CreateBody(const PhysicsBodySettings& settings) {
    b2BodyDef definition;
    definition.type = ToB2(settings.type);
    if (settings.pose.finite()) {
        definition.position = ToB2(settings.pose.position);
        definition.angle = settings.pose.angle;
    }
    definition.linearVelocity = ToB2(settings.velocity);
    definition.angularVelocity = settings.angularVelocity * kRadiansPerDegree;
    definition.linearDamping = settings.drag;
    definition.angularDamping = settings.angularDrag;
    definition.gravityScale = settings.gravityScale;
    definition.fixedRotation = settings.freezeRotation;
    definition.allowSleep = settings.canSleep;
    b2Body* body = _world->world.CreateBody(&definition);
    PhysicsBodyId id{_world->bodies.Add({body, b2_staticBody, settings.mass})};
    body->GetUserData().pointer = id.value;
    _world->SetType(id.value, definition.type);
    UpdateMass(body, settings.mass);
    return id;
}

void PhysicsServer::DestroyBody(PhysicsBodyId& id) {
    if (!_world->bodies.Holds(id.value)) return;
    physics::BodyRecord& record = _world->bodies[id.value];
    _world->RemoveFromSleepTree(record);
    _world->SetType(id.value, b2_staticBody);
    for (b2Fixture* fixture = record.body->GetFixtureList(); fixture; fixture = fixture->GetNext())
        _world->fixtures.Remove(static_cast<uint32_t>(fixture->GetUserData().pointer));
    _world->world.DestroyBody(record.body);
    _world->bodies.Remove(id.value);
    id = {};
}

void PhysicsServer::SetBodyType(PhysicsBodyId id, RigidbodyType2D type) {
    b2Body* body = _world->Find(id);
    if (!body) return;
    body->SetType(ToB2(type));
    if (type != RigidbodyType2D::Dynamic) _world->RemoveFromSleepTree(_world->bodies[id.value]);
    _world->SetType(id.value, body->GetType());
    _world->WatchFixtures(body);
    UpdateMass(body, _world->bodies[id.value].mass);
}

void PhysicsServer::SetMass(PhysicsBodyId id, float mass) {
    b2Body* body = _world->Find(id);
    if (!body) return;
    _world->bodies[id.value].mass = mass;
    UpdateMass(body, mass);
}

void PhysicsServer::SetGravityScale(PhysicsBodyId id, float scale) {
    b2Body* body = _world->Find(id);
    if (!body) return;
    body->SetGravityScale(scale);
}

void PhysicsServer::SetDrag(PhysicsBodyId id, float drag) {
    b2Body* body = _world->Find(id);
    if (!body) return;
    body->SetLinearDamping(drag);
}

void PhysicsServer::SetAngularDrag(PhysicsBodyId id, float drag) {
    b2Body* body = _world->Find(id);
    if (!body) return;
    body->SetAngularDamping(drag);
}

void PhysicsServer::SetFreezeRotation(PhysicsBodyId id, bool freeze) {
    b2Body* body = _world->Find(id);
    if (!body) return;
    body->SetFixedRotation(freeze);
    UpdateMass(body, _world->bodies[id.value].mass);  // Box2D recomputes the mass from densities here
}

void PhysicsServer::SetSleepingAllowed(PhysicsBodyId id, bool allowed) {
    b2Body* body = _world->Find(id);
    if (!body) return;
    body->SetSleepingAllowed(allowed);
}

PhysicsPose PhysicsServer::Pose(PhysicsBodyId id) const {
    const b2Body* body = _world->Find(id);
    if (!body) return {};
    return {FromB2(body->GetPosition()), body->GetAngle()};
}

void PhysicsServer::MoveBody(PhysicsBodyId id, const PhysicsPose& pose) {
    b2Body* body = _world->Find(id);
    if (!body) return;
    if (!pose.finite()) return;
    body->SetTransform(ToB2(pose.position), pose.angle);
    bool sleeping = _world->bodies[id.value].inSleepTree;
    for (b2Fixture* fixture = body->GetFixtureList(); fixture; fixture = fixture->GetNext()) {
        _world->Watch(static_cast<uint32_t>(fixture->GetUserData().pointer));
        if (sleeping) _world->MoveInSleepTree(_world->RecordOf(fixture));
    }
}

Vector2 PhysicsServer::Velocity(PhysicsBodyId id) const {
    const b2Body* body = _world->Find(id);
    if (!body) return {};
    return FromB2(body->GetLinearVelocity());
}

void PhysicsServer::SetVelocity(PhysicsBodyId id, Vector2 velocity) {
    b2Body* body = _world->Find(id);
    if (!body) return;
    body->SetLinearVelocity(ToB2(velocity));
}

float PhysicsServer::AngularVelocity(PhysicsBodyId id) const {
    const b2Body* body = _world->Find(id);
    if (!body) return 0;
    return body->GetAngularVelocity() * kDegreesPerRadian;
}

void PhysicsServer::SetAngularVelocity(PhysicsBodyId id, float degreesPerSecond) {
    b2Body* body = _world->Find(id);
    if (!body) return;
    body->SetAngularVelocity(degreesPerSecond * kRadiansPerDegree);
}

void PhysicsServer::AddForce(PhysicsBodyId id, Vector2 force, ForceMode2D mode) {
    b2Body* body = _world->Find(id);
    if (!body) return;
    if (mode == ForceMode2D::Impulse)
        body->ApplyLinearImpulseToCenter(ToB2(force), true);
    else
        body->ApplyForceToCenter(ToB2(force), true);
}

void PhysicsServer::AddForceAtPosition(PhysicsBodyId id, Vector2 force, Vector2 worldPoint,
                                       ForceMode2D mode) {
    b2Body* body = _world->Find(id);
    if (!body) return;
    if (mode == ForceMode2D::Impulse)
        body->ApplyLinearImpulse(ToB2(force), ToB2(worldPoint), true);
    else
        body->ApplyForce(ToB2(force), ToB2(worldPoint), true);
}

void PhysicsServer::AddTorque(PhysicsBodyId id, float torque, ForceMode2D mode) {
    b2Body* body = _world->Find(id);
    if (!body) return;
    if (mode == ForceMode2D::Impulse)
        body->ApplyAngularImpulse(torque, true);
    else
        body->ApplyTorque(torque, true);
}

void PhysicsServer::SetAwake(PhysicsBodyId id, bool awake) {
    b2Body* body = _world->Find(id);
    if (!body) return;
    body->SetAwake(awake);
}

bool PhysicsServer::IsAwake(PhysicsBodyId id) const {
    const b2Body* body = _world->Find(id);
    if (!body) return false;
    return body->IsAwake();
}

// Fixtures -----------------------------------------------------------------------------------------------

PhysicsFixtureId PhysicsServer::CreateFixture(PhysicsBodyId bodyId, const PhysicsFixtureSettings& settings) {
    if (!_world->bodies.Holds(bodyId.value)) return {};
    physics::BodyRecord& host = _world->bodies[bodyId.value];
    b2CircleShape circle;
    b2PolygonShape box;
    b2Shape* shape = settings.shape.circle ? static_cast<b2Shape*>(&circle) : &box;
    FitShape(shape, settings.shape);
    physics::FixtureRecord record;
    record.owner = settings.owner;
    record.serial = ++_world->lastSerial;
    record.layer = settings.layer;
    // The record is in place before the fixture exists: Box2D asks the pair filter about it at once.
    PhysicsFixtureId id{_world->fixtures.Add(record)};
    b2FixtureDef definition;
    definition.shape = shape;
    definition.density = 0;  // the mass is the body's own setting
    definition.isSensor = settings.trigger;
    definition.friction = settings.friction;
    definition.restitution = settings.bounciness;
    definition.userData.pointer = id.value;
    b2Fixture* fixture = host.body->CreateFixture(&definition);
    _world->fixtures[id.value].fixture = fixture;
    _world->Watch(id.value);
    UpdateMass(host.body, host.mass);
    if (host.inSleepTree) _world->MoveInSleepTree(_world->fixtures[id.value]);
    return id;
}

void PhysicsServer::DestroyFixture(PhysicsFixtureId& id) {
    if (!_world->fixtures.Holds(id.value)) return;
    physics::FixtureRecord& record = _world->fixtures[id.value];
    _world->LeaveSleepTree(record);
    b2Body* body = record.fixture->GetBody();
    body->DestroyFixture(record.fixture);
    _world->fixtures.Remove(id.value);
    UpdateMass(body, _world->RecordOf(body).mass);
    id = {};
}

void PhysicsServer::Reshape(PhysicsFixtureId id, const PhysicsShape& shape) {
    if (!_world->fixtures.Holds(id.value)) return;
    physics::FixtureRecord& record = _world->fixtures[id.value];
    FitShape(record.fixture->GetShape(), shape);
    b2Body* body = record.fixture->GetBody();
    body->SetTransform(body->GetPosition(), body->GetAngle());  // refreshes the broad phase
    _world->Watch(id.value);
    UpdateMass(body, _world->RecordOf(body).mass);
    if (record.sleepProxy != b2_nullNode) _world->MoveInSleepTree(record);
}

void PhysicsServer::SetTrigger(PhysicsFixtureId id, bool trigger) {
    if (!_world->fixtures.Holds(id.value)) return;
    physics::FixtureRecord& record = _world->fixtures[id.value];
    record.fixture->SetSensor(trigger);
    _world->Watch(id.value);
    if (record.sleepProxy != b2_nullNode) _world->SleepersChanged();
}

void PhysicsServer::SetSurface(PhysicsFixtureId id, float friction, float bounciness) {
    if (!_world->fixtures.Holds(id.value)) return;
    b2Fixture* fixture = _world->fixtures[id.value].fixture;
    fixture->SetFriction(friction);
    fixture->SetRestitution(bounciness);
    // Contacts mix their surfaces when they begin; touching ones take the new values now.
    for (b2ContactEdge* edge = fixture->GetBody()->GetContactList(); edge; edge = edge->next) {
        b2Contact* contact = edge->contact;
        if (contact->GetFixtureA() != fixture && contact->GetFixtureB() != fixture) continue;
        contact->ResetFriction();
        contact->ResetRestitution();
    }
}

void PhysicsServer::SetLayer(PhysicsFixtureId id, int layer) {
    if (!_world->fixtures.Holds(id.value)) return;
    physics::FixtureRecord& record = _world->fixtures[id.value];
    if (record.layer == layer) return;
    record.layer = layer;
    record.fixture->Refilter();
    _world->Watch(id.value);
    if (record.sleepProxy != b2_nullNode) _world->SleepersChanged();
}

}  // namespace rt
