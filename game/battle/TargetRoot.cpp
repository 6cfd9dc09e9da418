#include "game/battle/TargetRoot.h"

#include "game/battle/Eject.h"
#include "game/battle/LollipopUtil.h"
#include "game/battle/PhysicalRoll.h"
#include "game/battle/RollData.h"
#include "game/battle/SimpleRoll.h"
#include "game/battle/TargetUtil.h"
#include "game/ui/TextHUD.h"
#include "runtime/core/GameObject.h"
#include "runtime/physics/Collider2D.h"
#include "runtime/render/SpriteRenderer.h"
#include "runtime/resources/ComponentClass.h"

namespace {
const rt::ComponentClass<TargetRoot> kTargetRoot("TargetRoot", [](auto& c) {
    c.Inherit("MonoRoot");
    c.Field("spriteRenderer", &TargetRoot::spriteRenderer);
});
}  // namespace

void TargetRoot::EjectSelf(rt::Vector2 point) {
    if (!eject) eject = Eject::Create(gameObject());
    eject->Init(point);
}

void TargetRoot::AddSimpleRoll() {
    if (!simpleRoll) simpleRoll = SimpleRoll::Create(gameObject());
    simpleRoll->Init(RollData::Get(type));
}

void TargetRoot::AddPhysicalRoll() {
    if (!physicalRoll) physicalRoll = PhysicalRoll::Create(gameObject());
    physicalRoll->Init(RollData::Get(type));
}

void TargetRoot::Recycle() {
    MonoRoot::Recycle();
    if (eject) eject->Recycle();
    if (simpleRoll) simpleRoll->Recycle();
    if (physicalRoll) physicalRoll->Recycle();
}

void TargetRoot::OnTriggerEnter2D(rt::Collider2D* other) {
    // Two lollipops touching it in one step: the first one's eating turned the collider off.
    const rt::Collider2D* own = GetComponent<rt::Collider2D>();
    if (own && !own->enabled()) return;
    if (LollipopUtil::IsLollipop(other)) React();
}

void TargetRoot::Dress(TargetType kind, std::shared_ptr<rt::Sprite> sprite) {
    // Stars made by cakes come straight from the pool, past TargetUtil.Create.
    type = kind;
    if (spriteRenderer) spriteRenderer->sprite = std::move(sprite);
}

void TargetRoot::BeEaten() { TargetUtil::EateOut(this, SimpleEvent::Listener(this, &TargetRoot::Recycle)); }

void TargetRoot::ShowText(const std::string& text) const {
    if (TextHUD* hud = TextHUD::Create()) hud->Init(text, transform());
}
