/*
 * Picks a picture name at random and resolves it by name, and knows a lollipop by the component on
 * the collider's object, a null collider being none.
 */
#include "game/battle/LollipopUtil.h"

#include "game/battle/Lollipop.h"
#include "game/data/ListExtension.h"
#include "game/flow/CommonUtil.h"
#include "runtime/core/GameObject.h"
#include "runtime/physics/Collider2D.h"

std::shared_ptr<rt::Sprite> LollipopUtil::GetSprite() { return GetSprite(ListExtension::GetRandom(_names)); }

std::shared_ptr<rt::Sprite> LollipopUtil::GetSprite(const std::string& name) {
    return CommonUtil::GetSprite(name);
}

bool LollipopUtil::IsLollipop(const rt::Collider2D* collider) {
    return collider && collider->GetComponent<Lollipop>() != nullptr;
}
