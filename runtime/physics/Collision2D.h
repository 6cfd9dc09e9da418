#pragma once
#include <array>

#include "runtime/core/Vector2.h"
#include "runtime/physics/Collider2D.h"

namespace rt {

class GameObject;
class Rigidbody2D;

// What OnCollisionEnter2D hears, seen from the receiving side. The pointers are valid during the call.
struct Collision2D {
    Collider2D* collider = nullptr;       // the other party's collider
    Rigidbody2D* rigidbody = nullptr;     // the other party's body; null when its collider is static
    Collider2D* ownCollider = nullptr;    // the receiving side's collider
    Rigidbody2D* ownRigidbody = nullptr;  // the receiving side's body, or null
    // Unit vector from the other party towards the receiving side: the way the contact pushes it.
    Vector2 normal;
    std::array<Vector2, 2> points{};  // world points of the contact, pointCount of them (1 or 2)
    int pointCount = 0;
    // The other party's velocity minus the receiving side's, as they met.
    Vector2 relativeVelocity;

    GameObject* gameObject() const { return collider ? collider->gameObject() : nullptr; }
};

}  // namespace rt
