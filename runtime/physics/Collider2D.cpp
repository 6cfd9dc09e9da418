#include "runtime/physics/Collider2D.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "runtime/core/Engine.h"
#include "runtime/core/GameObject.h"
#include "runtime/physics/PhysicsMaterial2D.h"
#include "runtime/physics/PhysicsWorld.h"
#include "runtime/physics/Rigidbody2D.h"
#include "runtime/resources/ComponentClass.h"

namespace rt {
namespace {

using World = PhysicsServer::World;

const ComponentClass<Collider2D> kClass("Collider2D", [](auto& c) {
    c.Property("isTrigger", &Collider2D::isTrigger, &Collider2D::setIsTrigger);
    c.Property("offset", &Collider2D::offset, &Collider2D::setOffset);
    c.Property("sharedMaterial", &Collider2D::sharedMaterial, &Collider2D::setSharedMaterial);
});

// Below this a shape is treated as nothing: Box2D asserts on degenerate polygons.
constexpr float kMinimumHalfExtent = 0.0005f;

bool LargeEnough(const Collider2D::ScaledShape& shape) {
    // Written so that NaN fails too.
    if (shape.circle) return shape.radius >= kMinimumHalfExtent && std::isfinite(shape.radius);
    return shape.halfSize.x >= kMinimumHalfExtent && shape.halfSize.y >= kMinimumHalfExtent &&
           std::isfinite(shape.halfSize.x) && std::isfinite(shape.halfSize.y);
}

void FitShape(b2Shape* target, const Collider2D::ScaledShape& shape, Vector2 center, float angle) {
    if (shape.circle) {
        auto* circle = static_cast<b2CircleShape*>(target);
        circle->m_p = physics::ToB2(center);
        circle->m_radius = shape.radius;
    } else {
        static_cast<b2PolygonShape*>(target)->SetAsBox(shape.halfSize.x, shape.halfSize.y,
                                                       physics::ToB2(center), angle);
    }
}

}  // namespace

void Collider2D::setIsTrigger(bool value) {
    _isTrigger = value;
    if (b2Fixture* fixture = World::FixtureOf(*this)) fixture->SetSensor(value);
}

void Collider2D::setOffset(Vector2 value) {
    _offset = value;
    Refresh();
}

void Collider2D::setSharedMaterial(std::shared_ptr<PhysicsMaterial2D> value) {
    _material = std::move(value);
    ApplySurface();
}

void Collider2D::OnEnable() { EnterWorld(); }
void Collider2D::OnDisable() { LeaveWorld(); }
void Collider2D::OnRemoved() { LeaveWorld(); }
void Collider2D::OnTransformParentChanged() { Place(); }

void Collider2D::EnterWorld() {
    if (_server) return;
    _server = &Engine::Current().GetSubsystem<PhysicsServer>();
    _server->Add(this);
    Place();
}

void Collider2D::LeaveWorld() {
    if (!_server) return;
    Detach();
    _server->Remove(this);
    _server = nullptr;
}

bool Collider2D::Live() const {
    if (!isActiveAndEnabled()) return false;
    // While an object is being destroyed its children are still alive for a moment.
    for (const Transform* at = transform(); at; at = at->parent())
        if (at->gameObject()->destroyed()) return false;
    return true;
}

void Collider2D::Place() {
    if (!_server) return;
    bool live = Live();
    Rigidbody2D* owner = live ? GetComponentInParent<Rigidbody2D>() : nullptr;
    // A collider whose body is out of the world (disabled) waits for it, parked.
    bool attach = owner && owner->_body;
    bool alone = live && !owner;
    bool unchanged = attach  ? _body == owner
                     : alone ? static_cast<bool>(_staticBody)
                             : !_body && !_staticBody;
    if (!unchanged) {
        if (attach || alone) _server->CarryContacts(this);
        Detach();
        if (attach) {
            _body = owner;
            owner->_colliders.push_back(this);
        } else if (alone) {
            b2BodyDef definition;
            physics::Pose pose = physics::WorldPose(*transform());
            if (pose.finite()) {
                definition.position = pose.position;
                definition.angle = pose.angle;
            }
            _staticBody = _server->world().Keep(_server->world().world.CreateBody(&definition));
        }
    }
    Refresh();
}

void Collider2D::Detach() {
    World& world = _server->world();
    if (_fixture) {
        World::HostOf(*this)->DestroyFixture(world.Fixture(_fixture));
        world.Forget(_fixture);
    }
    if (_staticBody) {
        world.world.DestroyBody(world.Body(_staticBody));
        world.Forget(_staticBody);
    }
    if (_body) {
        Rigidbody2D* previous = std::exchange(_body, nullptr);
        std::erase(previous->_colliders, this);
        previous->UpdateMass();
    }
}

void Collider2D::Refresh() {
    b2Body* host = World::HostOf(*this);
    if (!host) return;
    World& world = _server->world();
    Transform* own = transform();
    // A version read while the ancestors are clean moves with every later change above it too.
    if (Transform* parent = own->parent()) parent->localToWorldMatrix();
    Vector3 scale = own->lossyScale();
    Vector2 center{_offset.x * scale.x, _offset.y * scale.y};
    physics::Pose hostPose{host->GetPosition(), host->GetAngle()};
    if (!_body && _fixture && !_shapeStale && scale == _placedScale && center == _placedCenter) {
        // Only moved: the shape built last time still fits, its own static body follows the transform.
        physics::Pose pose = physics::WorldPose(*own);
        if (pose.finite()) {
            _seenVersion = own->worldVersion();
            if (pose == hostPose) return;
            host->SetTransform(pose.position, pose.angle);
            _placedSinceStep = true;
            return;
        }
    }
    ScaledShape shape = _shapeStale || scale != _placedScale ? Scaled(scale) : _placedShape;
    float angle = 0;
    bool usable = true;
    bool moveHost = false;

    if (_body) {
        // In the body's frame, from the local transforms between the two, so that the body's own motion
        // leaves the result exactly as it was.
        const Transform* bodyTransform = _body->transform();
        if (own != bodyTransform) {
            Matrix4x4 chain;
            Quaternion rotation;
            const Transform* at = own;
            for (; at && at != bodyTransform; at = at->parent()) {
                chain = Matrix4x4::TRS(at->localPosition(), at->localRotation(), at->localScale()) * chain;
                rotation = at->localRotation() * rotation;
            }
            usable = at != nullptr;
            chain =
                Matrix4x4::TRS(Vector3::zero(), Quaternion::identity(), bodyTransform->lossyScale()) * chain;
            Vector3 placed = chain.MultiplyPoint({_offset.x, _offset.y, 0});
            center = {placed.x, placed.y};
            angle = physics::AngleAboutZ(rotation);
        }
    } else {
        physics::Pose pose = physics::WorldPose(*own);
        usable = pose.finite();
        if (usable && !(pose == hostPose)) {
            hostPose = pose;
            moveHost = true;
        }
    }
    usable = usable && LargeEnough(shape) && std::isfinite(center.x) && std::isfinite(center.y) &&
             std::isfinite(angle);
    _seenVersion = own->worldVersion();

    bool reshaped = false;
    if (!usable) {
        if (_fixture) {
            host->DestroyFixture(world.Fixture(_fixture));
            world.Forget(_fixture);
            reshaped = true;
        }
    } else if (!_fixture) {
        b2CircleShape circle;
        b2PolygonShape box;
        b2Shape* local = shape.circle ? static_cast<b2Shape*>(&circle) : &box;
        FitShape(local, shape, center, angle);
        b2FixtureDef definition;
        definition.shape = local;
        definition.density = 0;  // mass is the body's own setting
        definition.isSensor = _isTrigger;
        definition.userData.pointer = reinterpret_cast<uintptr_t>(this);
        _filterLayer = gameObject()->layer();
        _fixture = world.Keep(host->CreateFixture(&definition));
        _fixtureSerial = _server->NextFixtureSerial();
        ApplySurface();
        reshaped = true;
    } else if (!(shape == _placedShape) || center != _placedCenter || angle != _placedAngle) {
        // Reshaped in place: a new fixture would end and begin its contacts again.
        FitShape(world.Fixture(_fixture)->GetShape(), shape, center, angle);
        moveHost = true;  // refreshes the broad phase
        reshaped = true;
    }
    _placedShape = shape;
    _placedScale = scale;
    _shapeStale = false;
    _placedCenter = center;
    _placedAngle = angle;
    if (moveHost) host->SetTransform(hostPose.position, hostPose.angle);
    if (moveHost || reshaped) _placedSinceStep = true;
    if (reshaped && _body) _body->UpdateMass();
}

void Collider2D::SyncBeforeStep() {
    if (!_body && !_staticBody) return;  // no host: parked, or waiting for its body
    if (transform()->worldVersion() != _seenVersion) Refresh();
    int layer = gameObject()->layer();
    if (layer != _filterLayer) {
        _filterLayer = layer;
        if (b2Fixture* fixture = World::FixtureOf(*this)) fixture->Refilter();
    }
}

void Collider2D::ApplySurface() {
    b2Fixture* fixture = World::FixtureOf(*this);
    if (!fixture) return;
    fixture->SetFriction(_material ? _material->friction : PhysicsMaterial2D{}.friction);
    fixture->SetRestitution(_material ? _material->bounciness : PhysicsMaterial2D{}.bounciness);
    // Contacts mix their surfaces when they begin; touching ones take the new values now.
    for (b2ContactEdge* edge = fixture->GetBody()->GetContactList(); edge; edge = edge->next) {
        b2Contact* contact = edge->contact;
        if (contact->GetFixtureA() != fixture && contact->GetFixtureB() != fixture) continue;
        contact->ResetFriction();
        contact->ResetRestitution();
    }
}

}  // namespace rt
