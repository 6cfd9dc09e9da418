/*
 * Refills the current energy a little on each update, in proportion to the maximum and to scaled
 * time.
 */
#include "game/battle/EnergyRecover.h"

#include <algorithm>

#include "game/battle/BattleSession.h"
#include "game/flow/GameTime.h"
#include "runtime/core/Engine.h"
#include "runtime/core/GameObject.h"

namespace {
constexpr float kRefillSeconds = 30;
}  // namespace

EnergyRecover* EnergyRecover::Create(rt::GameObject* object) { return object->AddComponent<EnergyRecover>(); }

void EnergyRecover::Recycle() { rt::Destroy(this); }

void EnergyRecover::Update() {
    const float max = BattleSession::maxEnergy();
    const float cur = BattleSession::curEnergy();
    if (cur == max) return;
    // A maximum of 300 gains 10 per second. The minimum also brings a current energy above the
    // maximum back down to it.
    BattleSession::setCurEnergy(std::min(max, cur + max * GameTime::deltaTime() / kRefillSeconds));
}
