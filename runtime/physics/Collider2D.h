#pragma once
#include <memory>

#include "runtime/core/Component.h"
#include "runtime/core/Vector2.h"
#include "runtime/core/Vector3.h"
#include "runtime/physics/BodyFrameChain.h"
#include "runtime/physics/PhysicsClient.h"
#include "runtime/physics/PhysicsId.h"
#include "runtime/physics/PhysicsPose.h"

namespace rt {

class PhysicsMaterial2D;
class PhysicsServer;
class Rigidbody2D;

// A shape in the physics world. It belongs to the nearest rigid body among its object and its parents
// (worked out again when it is reparented and when bodies come and go); without one it is static and
// follows its transform. Sizes follow the transform's lossy scale (negative scales count as positive); a
// shape scaled to nothing touches nothing until it grows again. A disabled collider, or one on an inactive
// object, is out of the world.
class Collider2D : public Component, public PhysicsClient {
public:
    bool isTrigger() const { return _isTrigger; }
    void setIsTrigger(bool value);
    // The shape's centre in the object's local space.
    Vector2 offset() const { return _offset; }
    void setOffset(Vector2 value);
    // Friction and bounciness; none means friction 0.4 and bounciness 0.
    const std::shared_ptr<PhysicsMaterial2D>& sharedMaterial() const { return _material; }
    void setSharedMaterial(std::shared_ptr<PhysicsMaterial2D> value);
    // The body this collider moves with; null when it is static or out of the world.
    Rigidbody2D* attachedRigidbody() const { return _body; }

    void OnEnable() override;
    void OnDisable() override;
    void OnRemoved() override;
    void OnTransformParentChanged() override;

    // The shape's extents after scaling: half the size of a box, or the radius of a circle.
    struct ScaledShape {
        bool circle = false;
        Vector2 halfSize;
        float radius = 0;
        bool operator==(const ScaledShape&) const = default;
    };

protected:
    virtual ScaledShape Scaled(Vector3 lossyScale) const = 0;
    // Subclasses call this when their size changes.
    void ShapeChanged() {
        _shapeStale = true;
        Refresh();
    }

private:
    void EnterWorld();
    void LeaveWorld();
    // Finds the owning body again and moves the shape there.
    void Place();
    // Takes the shape out of its body (or its own static body).
    void Detach();
    // Fits the shape to the transform, the scale and the settings.
    void Refresh();
    // A collider on its own static body whose transform only moved: the body follows, the shape stays.
    // False when a full refresh is needed.
    bool FollowTransform(const Transform& own);
    // A collider on a rigid body that only moved with it: the shape keeps its place on the body. False when
    // a full refresh is needed.
    bool RideBody(const Transform& own);
    // Before a step: the transform or the layer may have changed.
    void SyncBeforeStep() override;
    void BodiesChanged() override { Place(); }
    bool Live() const;
    // The body the fixture is on: its rigid body's, or its own static one; none while parked.
    PhysicsBodyId Host() const;
    void ApplySurface();

    bool _isTrigger = false;
    Vector2 _offset;
    std::shared_ptr<PhysicsMaterial2D> _material;

    PhysicsServer* _server = nullptr;  // set while registered
    PhysicsClientId _client;
    Rigidbody2D* _body = nullptr;  // the body in the world it is attached to
    PhysicsBodyId _staticBody;     // its own static body when it has no rigid body
    PhysicsPose _staticPose;       // where that body was put
    PhysicsFixtureId _fixture;     // none while parked or shrunk to nothing
    int _layer = 0;                // the layer the fixture was given
    unsigned long long _seenVersion = 0;
    // The fixture's placement in its host body's frame, as built.
    Vector2 _placedCenter;
    float _placedAngle = 0;
    ScaledShape _placedShape;
    // The lossy scale _placedShape was made for; the shape is made again only when it or the size changes.
    Vector3 _placedScale;
    bool _shapeStale = true;
    BodyFrameChain _chain;  // where the shape sits on its rigid body
};

}  // namespace rt
