/*
 * Gives energy when eaten: React starts a surge of 50 on the main game object, which EnergySurge
 * pays out over a quarter of a second, and shows the amount as text.
 */
#include "game/battle/Candy.h"

#include <string>

#include "game/battle/EnergySurge.h"
#include "game/battle/TargetSpriteUtil.h"
#include "game/core/GameObjectPool.h"
#include "game/data/Language.h"
#include "game/flow/CommonUtil.h"
#include "game/layout/MainGameObject.h"
#include "runtime/resources/ComponentClass.h"

namespace {
const rt::ComponentClass<Candy> kCandy("Candy", [](auto& c) { c.Inherit("TargetRoot"); });

constexpr float kEnergy = 50;
}  // namespace

Candy* Candy::Create(rt::Transform* parent) { return GameObjectPool::Instantiate<Candy>(kPath, parent); }

void Candy::Init() { Dress(TargetType::Candy, TargetSpriteUtil::GetSprite(TargetType::Candy)); }

void Candy::React() {
    EnergySurge::Create(MainGameObject::GetObject())->Init(kEnergy);
    // The cast keeps the decimals out of the text: std::to_string would print the float as
    // 50.000000.
    ShowText(Vantora::Language::GetStr("Public", "energy") + "+" + std::to_string(static_cast<int>(kEnergy)));
    BeEaten();
    CommonUtil::PlayEat();
}
