/*
 * Finds the target when the component wakes, then passes each frame and physics step to the member
 * function a derived roll has installed. A null pointer means no step, which is how Recycle stops
 * the motion.
 */
#include "game/battle/RootRoll.h"

#include "game/battle/RollData.h"
#include "game/battle/TargetRoot.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Random.h"

void RootRoll::Awake() { target = GetComponent<TargetRoot>(); }

// The rolls negate this, so -1 moves a target to the right.
float RootRoll::GetDirection() const { return target && target->leftSpawn ? -1.0f : 1.0f; }

void RootRoll::Recycle() {
    updateAction = nullptr;
    fixedAction = nullptr;
}

void RootRoll::Update() {
    if (updateAction) (this->*updateAction)();
}

void RootRoll::FixedUpdate() {
    if (fixedAction) (this->*fixedAction)();
}

float RootRoll::DrawForwardSpeed(const RollData& rollData) {
    return rt::Random::Range(rollData.minForwardSpeed, rollData.maxForwardSpeed);
}

float RootRoll::DrawRotateSpeed(const RollData& rollData) {
    const float speed = rt::Random::Range(rollData.minRotateSpeed, rollData.maxRotateSpeed);
    return rt::Random::Value() > 0.5f ? -speed : speed;
}
