#pragma once
#include "runtime/core/Component.h"
#include "runtime/core/Ref.h"
#include "runtime/core/Vector2.h"

namespace rt {
class Collider2D;
class GameObject;
class Rigidbody2D;
}  // namespace rt

// Turns a target into a free body pushed away from a point: the stars a cake bursts into, the item an
// ice block lets go. The body drifts under its drag until the target is eaten or leaves the field.
class Eject : public rt::Component {
public:
    // Added by Init, removed by Recycle.
    rt::Ref<rt::Rigidbody2D> rigid;
    // The solid copy of the target's collider on the child "Collision", layer "Eject".
    rt::Ref<rt::Collider2D> collision;

    static Eject* Create(rt::GameObject* object);

    // A push of 3 away from the point, applied at the point, and a random spin. A point on the target
    // itself gives no push.
    void Init(rt::Vector2 point);

    // Takes the body and the collision child off the object, so the pooled target comes back still.
    void Recycle();

private:
    void AddCollision();
};
