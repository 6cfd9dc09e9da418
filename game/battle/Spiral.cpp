#include "game/battle/Spiral.h"

#include "game/battle/BattleSession.h"
#include "game/battle/Lollipop.h"
#include "game/battle/TargetSpriteUtil.h"
#include "game/core/GameObjectPool.h"
#include "game/flow/CommonUtil.h"
#include "game/layout/MainAnchor.h"
#include "runtime/resources/ComponentClass.h"

namespace {
const rt::ComponentClass<Spiral> kSpiral("Spiral", [](auto& c) { c.Inherit("TargetRoot"); });
}  // namespace

Spiral* Spiral::Create(rt::Transform* parent) { return GameObjectPool::Instantiate<Spiral>(kPath, parent); }

void Spiral::Init() { Dress(TargetType::Spiral, TargetSpriteUtil::GetSprite(TargetType::Spiral)); }

void Spiral::React() {
    Lollipop* lollipop = Lollipop::Create(MainAnchor::GetLollipop());
    if (lollipop) {
        lollipop->Init();
        lollipop->Fade();
        lollipop->transform()->setPosition(transform()->position());
    }
    BeEaten();
    CommonUtil::PlayEat();
    if (lollipop) BattleSession::OnCreateObject(lollipop);
}
