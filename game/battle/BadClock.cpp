/*
 * Speeds up the field when eaten: React starts a time surge at scale 1.5, shows the text, and then
 * has the clock eaten and its sound played.
 */
#include "game/battle/BadClock.h"

#include "game/battle/BadClockSpriteUtil.h"
#include "game/battle/TargetTimeSurge.h"
#include "game/core/GameObjectPool.h"
#include "game/data/Language.h"
#include "game/flow/CommonUtil.h"
#include "game/layout/MainGameObject.h"
#include "runtime/resources/ComponentClass.h"

namespace {
const rt::ComponentClass<BadClock> kBadClock("BadClock", [](auto& c) { c.Inherit("TargetRoot"); });

constexpr float kTimeScale = 1.5f;
}  // namespace

BadClock* BadClock::Create(rt::Transform* parent) {
    return GameObjectPool::Instantiate<BadClock>(kPath, parent);
}

void BadClock::Init() { Dress(TargetType::BadClock, BadClockSpriteUtil::GetSprite()); }

void BadClock::React() {
    // The surge is created on the main game object rather than on this clock, which is about to be
    // eaten.
    TargetTimeSurge::Create(MainGameObject::GetObject())->Init(kTimeScale);
    ShowText(Vantora::Language::GetStr("Public", "speed_up"));
    BeEaten();
    CommonUtil::PlayClock();
}
