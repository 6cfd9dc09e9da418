/*
 * Overwrites the bound transform's local scale with the x, y and z it is given; without a live
 * target nothing is written.
 */
#include "game/tween/EaseScale.h"

#include "game/tween/EaseUtil.h"

EaseScale* EaseScale::Create() { return EaseUtil::Add<EaseScale>(); }

EaseScale* EaseScale::Create(const rt::Component* component) {
    EaseScale* ease = Create();
    ease->trans = component->transform();
    return ease;
}

void EaseScale::SetVector(Vector4 vector) {
    if (rt::Transform* target = LiveTarget(trans)) target->setLocalScale(rt::Vector3(vector));
}
