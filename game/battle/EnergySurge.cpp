/*
 * Spreads an energy gift over a quarter of a second of scaled time. Init clears the progress, then
 * each Update adds a share to the session, and the last one destroys the component.
 */
#include "game/battle/EnergySurge.h"

#include "game/battle/BattleSession.h"
#include "game/flow/GameTime.h"
#include "runtime/core/Engine.h"
#include "runtime/core/GameObject.h"

namespace {
constexpr float kSeconds = 0.25f;
}  // namespace

EnergySurge* EnergySurge::Create(rt::GameObject* object) { return object->AddComponent<EnergySurge>(); }

void EnergySurge::Init(float amount) {
    timer = 0;
    duration = kSeconds;
    energy = amount;
    _given = 0;
}

void EnergySurge::Update() {
    float a = GameTime::deltaTime();
    const bool last = timer + a >= duration;
    if (last) {
        a = duration - timer;
        timer = duration;
    } else {
        timer += a;
    }
    // The last step gives what is left, so the whole gift is exactly `energy` despite rounding.
    const float portion = last ? energy - _given : energy * (a / duration);
    // Summed so that the last step can work out the remainder. For a gift of 50, a step of 0.05 s
    // gives 10.
    _given += portion;
    BattleSession::setCurEnergy(BattleSession::curEnergy() + portion);
    BattleSession::setMaxEnergy(BattleSession::maxEnergy() + portion);
    if (last) rt::Destroy(this);
}
