/*
 * Hands out one shared carrier, building another when the reference tests empty.
 */
#include "game/tween/EaseUtil.h"

rt::Ref<rt::GameObject> EaseUtil::gameObject;

rt::GameObject* EaseUtil::GetObject() {
    if (!gameObject) gameObject = rt::GameObject::Create("EaseUtil");
    return gameObject;
}
