/*
 * Bursts into stars when eaten: React puts six of them at the cake's position, pushes them out 60
 * degrees apart and registers each with the battle session, then has the cake itself eaten.
 */
#include "game/battle/Cake.h"

#include "game/battle/BattleSession.h"
#include "game/battle/Star.h"
#include "game/battle/TargetSpriteUtil.h"
#include "game/battle/TargetUtil.h"
#include "game/core/GameObjectPool.h"
#include "game/flow/CommonUtil.h"
#include "game/layout/CircleUtil.h"
#include "game/layout/MainAnchor.h"
#include "runtime/resources/ComponentClass.h"

namespace {
const rt::ComponentClass<Cake> kCake("Cake", [](auto& c) { c.Inherit("TargetRoot"); });

constexpr int kStars = 6;
constexpr float kStepDegrees = 60;
}  // namespace

Cake* Cake::Create(rt::Transform* parent) { return GameObjectPool::Instantiate<Cake>(kPath, parent); }

void Cake::Init() { Dress(TargetType::Cake, TargetSpriteUtil::GetSprite(TargetType::Cake)); }

void Cake::React() {
    const rt::Vector3 position = transform()->position();
    const rt::Vector2 centre = position;
    for (int k = 0; k < kStars; ++k) {
        Star* star = Star::Create(MainAnchor::GetTarget());
        // A star that could not be created leaves a gap in the ring; the others keep their
        // directions, which depend on k alone.
        if (!star) continue;
        star->Init();
        // Placed before the push, whose direction is measured from the given point to the star's
        // own position.
        star->transform()->setPosition(position);
        // Pushed away from a point beside the cake: star k leaves opposite the k-th direction.
        star->EjectSelf(centre + CircleUtil::GetDirection(static_cast<float>(k) * kStepDegrees));
        TargetUtil::EateIn(star);
        BattleSession::OnCreateObject(star);
    }
    BeEaten();
    CommonUtil::PlayEat();
}
