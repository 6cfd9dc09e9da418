/*
 * A pooled target whose reaction starts a half-speed time surge, shows the localized text, and
 * then is eaten with a clock sound.
 */
#include "game/battle/GoodClock.h"

#include "game/battle/GoodClockSpriteUtil.h"
#include "game/battle/TargetTimeSurge.h"
#include "game/core/GameObjectPool.h"
#include "game/data/Language.h"
#include "game/flow/CommonUtil.h"
#include "game/layout/MainGameObject.h"
#include "runtime/resources/ComponentClass.h"

namespace {
const rt::ComponentClass<GoodClock> kGoodClock("GoodClock", [](auto& c) { c.Inherit("TargetRoot"); });

constexpr float kTimeScale = 0.5f;
}  // namespace

GoodClock* GoodClock::Create(rt::Transform* parent) {
    return GameObjectPool::Instantiate<GoodClock>(kPath, parent);
}

void GoodClock::Init() { Dress(TargetType::GoodClock, GoodClockSpriteUtil::GetSprite()); }

void GoodClock::React() {
    // The surge is created on the main game object rather than on this pooled target, so it does
    // not hang on an object that is about to be eaten.
    TargetTimeSurge::Create(MainGameObject::GetObject())->Init(kTimeScale);
    ShowText(Vantora::Language::GetStr("Public", "speed_down"));
    BeEaten();
    CommonUtil::PlayClock();
}
