/*
 * Init creates the item under the anchor and registers it with the battle session. From then on
 * both the collision and the recycle ask HeldItem whether it is still inside: a hit moves it out
 * to the main anchor and ejects it, a recycle takes it along.
 */
#include "game/battle/Ice.h"

#include "game/battle/BattleSession.h"
#include "game/battle/IceSpriteUtil.h"
#include "game/battle/Lollipop.h"
#include "game/battle/TargetUtil.h"
#include "game/core/GameObjectPool.h"
#include "game/flow/CommonUtil.h"
#include "game/layout/MainAnchor.h"
#include "runtime/core/GameObject.h"
#include "runtime/physics/Collision2D.h"
#include "runtime/physics/Rigidbody2D.h"
#include "runtime/render/SpriteRenderer.h"
#include "runtime/resources/ComponentClass.h"

namespace {
const rt::ComponentClass<Ice> kIce("Ice", [](auto& c) {
    c.Inherit("TargetRoot");
    c.Field("itemAnchor", &Ice::itemAnchor);
});
}  // namespace

Ice* Ice::Create(rt::Transform* parent) { return GameObjectPool::Instantiate<Ice>(kPath, parent); }

void Ice::Init(TargetType itemType) {
    item = TargetUtil::Create(false, itemType, Anchor());
    ejected = !item;
    if (spriteRenderer) spriteRenderer->sprite = IceSpriteUtil::GetSprite();
    if (TargetRoot* held = item.get()) BattleSession::OnCreateObject(held);
}

TargetRoot* Ice::HeldItem() const {
    TargetRoot* held = item.get();
    if (ejected || !held || !held->gameObject()->activeSelf()) return nullptr;
    // The reference can outlast the item's stay, so another parent also counts as having left.
    return held->transform()->parent() == Anchor() ? held : nullptr;
}

rt::Transform* Ice::Anchor() const { return itemAnchor ? itemAnchor : transform(); }

void Ice::Recycle() {
    // Asked before the base call, since recycling the block could change the activity or parent
    // that the check relies on.
    TargetRoot* held = HeldItem();
    TargetRoot::Recycle();
    if (held) held->Recycle();
}

void Ice::OnCollisionEnter2D(const rt::Collision2D& collision) {
    const rt::Rigidbody2D* body = collision.rigidbody;
    if (!body || !body->GetComponent<Lollipop>()) return;
    CommonUtil::PlayGlass();
    TargetRoot* held = HeldItem();
    // Set even when nothing is held, so later hits find no item and only ring.
    ejected = true;
    if (!held) return;
    held->transform()->SetParent(MainAnchor::GetTarget(), true);
    held->EjectSelf(body->transform()->position());
}
