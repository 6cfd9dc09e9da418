/*
 * Draws one forward speed and one spin in Init, then writes them to the body through the base's
 * physics step.
 */
#include "game/battle/PhysicalRoll.h"

#include <cmath>

#include "runtime/core/GameObject.h"
#include "runtime/physics/Rigidbody2D.h"

PhysicalRoll* PhysicalRoll::Create(rt::GameObject* object) { return object->AddComponent<PhysicalRoll>(); }

void PhysicalRoll::Init(const RollData& data) {
    rollData = data;
    posSpeed = DrawForwardSpeed(data);
    rotateSpeed = DrawRotateSpeed(data);
    rigid = GetComponent<rt::Rigidbody2D>();
    UpdateSpeed();
    fixedAction = static_cast<Step>(&PhysicalRoll::UpdateSpeed);
}

void PhysicalRoll::UpdateSpeed() {
    if (!rigid) return;
    float vy = rigid->velocity().y;
    // With a maximum of 3, a fall of -9 becomes -3.
    if (std::abs(vy) > rollData.maxForwardSpeed) vy = std::copysign(rollData.maxForwardSpeed, vy);
    rigid->setVelocity({-posSpeed * GetDirection(), vy});
    const float spin = std::abs(rotateSpeed);
    // Only the size of the drawn spin counts; the body's present turning sense gives the sign, so
    // a hit can reverse it.
    rigid->setAngularVelocity(rigid->angularVelocity() > 0 ? spin : -spin);
}
