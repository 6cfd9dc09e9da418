/*
 * Launches the body in Init, then pulls its motion back into range after every collision. Sideways
 * speed, vertical speed and spin are each limited by magnitude, on their own. Without a body
 * nothing happens.
 */
#include "game/battle/LollipopSpeed.h"

#include <cmath>

#include "runtime/core/Engine.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Random.h"
#include "runtime/physics/Rigidbody2D.h"

namespace {
float Sign(float value) { return value >= 0 ? 1.0f : -1.0f; }

// Magnitudes below the floor rise to it, those above the ceiling fall to it; the sign is kept.
float Clamp(float value, float floor, float ceiling) {
    // With a range of 6 to 8, -10 becomes -8, 3 becomes 6 and -7 stays.
    const float size = std::abs(value);
    if (size < floor) return floor * Sign(value);
    if (size > ceiling) return ceiling * Sign(value);
    return value;
}
}  // namespace

LollipopSpeed* LollipopSpeed::Create(rt::GameObject* object) { return object->AddComponent<LollipopSpeed>(); }

void LollipopSpeed::Awake() { rigid = GetComponent<rt::Rigidbody2D>(); }

void LollipopSpeed::Init() {
    if (!rigid) return;
    rigid->setVelocity({0, maxPosSpeedY});
    const float spin = rt::Random::Range(minRotSpeed, maxRotSpeed);
    rigid->setAngularVelocity(rt::Random::Value() > 0.5f ? -spin : spin);
}

void LollipopSpeed::RestrainSpeed() {
    if (!rigid) return;
    const rt::Vector2 velocity = rigid->velocity();
    // The sideways floor is 0, so a straight vertical flight is left alone, while the vertical
    // floor keeps the ball from travelling level. A velocity of (9, -2) becomes (6, -6).
    rigid->setVelocity({Clamp(velocity.x, 0, maxPosSpeedX), Clamp(velocity.y, minPosSpeedY, maxPosSpeedY)});
    rigid->setAngularVelocity(Clamp(rigid->angularVelocity(), minRotSpeed, maxRotSpeed));
}

void LollipopSpeed::Recycle() { rt::Destroy(this); }

void LollipopSpeed::OnCollisionEnter2D(const rt::Collision2D& /*collision*/) { RestrainSpeed(); }
