#include "game/battle/Star.h"

#include "game/battle/BattleSession.h"
#include "game/battle/StarSpriteUtil.h"
#include "game/core/GameObjectPool.h"
#include "game/flow/CommonUtil.h"
#include "runtime/resources/ComponentClass.h"

namespace {
const rt::ComponentClass<Star> kStar("Star", [](auto& c) { c.Inherit("TargetRoot"); });
}  // namespace

Star* Star::Create(rt::Transform* parent) { return GameObjectPool::Instantiate<Star>(kPath, parent); }

void Star::Init() {
    Dress(TargetType::Star, StarSpriteUtil::GetSprite());
    onEaten.RemoveAllListeners();
}

void Star::React() {
    BattleSession::AddScore(this);
    BeEaten();
    CommonUtil::PlayPop();
    onEaten.Invoke();
    onEaten.RemoveAllListeners();
}
