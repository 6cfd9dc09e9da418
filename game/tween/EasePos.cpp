/*
 * Writes the tweened x, y and z as a transform's world position, and ends the tween when that
 * transform is gone.
 */
#include "game/tween/EasePos.h"

#include "game/tween/EaseUtil.h"

EasePos* EasePos::Create() { return EaseUtil::Add<EasePos>(); }

EasePos* EasePos::Create(const rt::Component* component) {
    EasePos* ease = Create();
    ease->trans = component->transform();
    return ease;
}

void EasePos::SetVector(Vector4 vector) {
    if (rt::Transform* target = LiveTarget(trans)) target->setPosition(rt::Vector3(vector));
}
