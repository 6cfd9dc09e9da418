#include "runtime/physics/Collider2D.h"

#include <algorithm>
#include <cmath>

#include "runtime/core/Engine.h"
#include "runtime/core/GameObject.h"
#include "runtime/physics/PhysicsMaterial2D.h"
#include "runtime/physics/PhysicsServer.h"
#include "runtime/physics/Rigidbody2D.h"
#include "runtime/resources/ComponentClass.h"

namespace rt {
namespace {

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

PhysicsShape Placed(const Collider2D::ScaledShape& scaled, Vector2 center, float angle) {
    return {scaled.circle, scaled.halfSize, scaled.radius, center, angle};
}

}  // namespace

void Collider2D::setIsTrigger(bool value) {
    _isTrigger = value;
    if (_fixture) _server->SetTrigger(_fixture, value);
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
    _client = _server->Join(*this);
    Place();
}

void Collider2D::LeaveWorld() {
    if (!_server) return;
    Detach();
    _server->Leave(_client);
    _server = nullptr;
}

bool Collider2D::Live() const {
    if (!isActiveAndEnabled()) return false;
    // While an object is being destroyed its children are still alive for a moment.
    for (const Transform* at = transform(); at; at = at->parent())
        if (at->gameObject()->destroyed()) return false;
    return true;
}

PhysicsBodyId Collider2D::Host() const { return _body ? _body->bodyId() : _staticBody; }

void Collider2D::Place() {
    if (!_server) return;
    bool live = Live();
    Rigidbody2D* owner = live ? GetComponentInParent<Rigidbody2D>() : nullptr;
    // A collider whose body is out of the world (disabled) waits for it, parked.
    bool attach = owner && owner->bodyId();
    bool alone = live && !owner;
    bool unchanged = attach  ? _body == owner
                     : alone ? static_cast<bool>(_staticBody)
                             : !_body && !_staticBody;
    if (!unchanged) {
        if (attach || alone) _server->CarryContacts(_fixture);
        Detach();
        if (attach) {
            _body = owner;
        } else if (alone) {
            PhysicsBodySettings settings;
            settings.pose = WorldPose(*transform());
            _staticBody = _server->CreateBody(settings);
            _staticPose = _server->Pose(_staticBody);
        }
    }
    Refresh();
}

void Collider2D::Detach() {
    _server->DestroyFixture(_fixture);
    _server->DestroyBody(_staticBody);
    _body = nullptr;
}

void Collider2D::Refresh() {
    PhysicsBodyId host = Host();
    if (!host) return;
    Transform* own = transform();
    // A version read while no ancestor is wholly dirty moves with every later change above it too. On a
    // rigid body a clean rotation is enough for that, and cheaper than the matrix a static shape needs.
    if (Transform* parent = own->parent(); parent && _body)
        parent->rotation();
    else if (parent)
        parent->localToWorldMatrix();
    Vector3 scale = own->lossyScale();
    Vector2 center{_offset.x * scale.x, _offset.y * scale.y};
    ScaledShape shape = _shapeStale || scale != _placedScale ? Scaled(scale) : _placedShape;
    float angle = 0;
    bool usable = true;
    bool moveHost = false;

    if (_body) {
        if (const Transform* bodyTransform = _body->transform(); own != bodyTransform) {
            BodyFrameChain::Placement placement = _chain.Place(*own, *bodyTransform, _offset);
            usable = placement.usable;
            center = placement.center;
            angle = placement.angle;
        }
    } else {
        PhysicsPose pose = WorldPose(*own);
        usable = pose.finite();
        if (usable && !(pose == _staticPose)) {
            _staticPose = pose;
            moveHost = true;
        }
    }
    usable = usable && LargeEnough(shape) && std::isfinite(center.x) && std::isfinite(center.y) &&
             std::isfinite(angle);
    _seenVersion = own->worldVersion();

    if (!usable) {
        _server->DestroyFixture(_fixture);
    } else if (!_fixture) {
        PhysicsFixtureSettings settings;
        settings.shape = Placed(shape, center, angle);
        settings.trigger = _isTrigger;
        settings.layer = _layer = gameObject()->layer();
        PhysicsMaterial2D surface = _material ? *_material : PhysicsMaterial2D{};
        settings.friction = surface.friction;
        settings.bounciness = surface.bounciness;
        settings.owner = this;
        _fixture = _server->CreateFixture(host, settings);
    } else if (!(shape == _placedShape) || center != _placedCenter || angle != _placedAngle) {
        // Reshaped in place: a new fixture would end and begin its contacts again.
        _server->Reshape(_fixture, Placed(shape, center, angle));
    }
    _placedShape = shape;
    _placedScale = scale;
    _shapeStale = false;
    _placedCenter = center;
    _placedAngle = angle;
    if (moveHost) _server->MoveBody(host, _staticPose);
}

inline bool Collider2D::FollowTransform(const Transform& own) {
    if (_body || !_fixture || _shapeStale) return false;
    // A version read while the ancestors are clean moves with every later change above it too.
    if (const Transform* parent = own.parent()) parent->localToWorldMatrix();
    // The placed centre is the offset at the placed scale, so an unchanged scale keeps the shape.
    if (own.lossyScale() != _placedScale) return false;
    PhysicsPose pose = WorldPose(own);
    if (!pose.finite()) return false;
    _seenVersion = own.worldVersion();
    if (!(pose == _staticPose)) _server->MoveBody(_staticBody, _staticPose = pose);
    return true;
}

bool Collider2D::RideBody(const Transform& own) {
    if (!_body || !_fixture || _shapeStale) return false;
    if (const Transform* parent = own.parent()) parent->rotation();  // as in Refresh
    if (own.lossyScale() != _placedScale) return false;
    // On the body's own object the place depends on the offset and the scale alone.
    if (const Transform* bodyTransform = _body->transform();
        &own != bodyTransform && !_chain.Holds(own, *bodyTransform, _offset))
        return false;
    _seenVersion = own.worldVersion();
    return true;
}

void Collider2D::SyncBeforeStep() {
    if (!Host()) return;  // parked, or waiting for its body
    if (const Transform& own = *transform();
        own.worldVersion() != _seenVersion && !(_body ? RideBody(own) : FollowTransform(own)))
        Refresh();
    int layer = gameObject()->layer();
    if (layer != _layer) {
        _layer = layer;
        if (_fixture) _server->SetLayer(_fixture, layer);
    }
}

void Collider2D::ApplySurface() {
    if (!_fixture) return;
    PhysicsMaterial2D surface = _material ? *_material : PhysicsMaterial2D{};
    _server->SetSurface(_fixture, surface.friction, surface.bounciness);
}

}  // namespace rt
