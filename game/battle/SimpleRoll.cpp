/*
 * Init draws the speeds and installs a per-frame step that moves the transform itself, not a body.
 */
#include "game/battle/SimpleRoll.h"

#include "game/battle/RollData.h"
#include "game/battle/TargetTime.h"
#include "game/core/TransformExt.h"
#include "game/flow/GameTime.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Transform.h"

SimpleRoll* SimpleRoll::Create(rt::GameObject* object) { return object->AddComponent<SimpleRoll>(); }

void SimpleRoll::Init(const RollData& rollData) {
    forwardSpeed = DrawForwardSpeed(rollData);
    rotateSpeed = DrawRotateSpeed(rollData);
    updateAction = static_cast<Step>(&SimpleRoll::UpdateRoll);
}

void SimpleRoll::UpdateRoll() {
    // Read afresh every frame, so a new scale reaches targets already rolling: at 0.5, a speed of
    // 2 covers 1 unit a second.
    const float scaled = TargetTime::timeScale * GameTime::deltaTime();
    rt::Transform* trans = transform();
    trans->Translate(rt::Vector3(-forwardSpeed * GetDirection() * scaled, 0, 0));
    TransformExt::AddEulerZ(trans, rotateSpeed * scaled);
}
