/*
 * Writes the tweened x, y and z as a transform's local Euler angles, and ends the tween when that
 * transform is gone.
 */
#include "game/tween/EaseLocalEuler.h"

#include "game/tween/EaseUtil.h"

EaseLocalEuler* EaseLocalEuler::Create() { return EaseUtil::Add<EaseLocalEuler>(); }

EaseLocalEuler* EaseLocalEuler::Create(const rt::Component* component) {
    EaseLocalEuler* ease = Create();
    ease->trans = component->transform();
    return ease;
}

void EaseLocalEuler::SetVector(Vector4 vector) {
    if (rt::Transform* target = LiveTarget(trans)) target->setLocalEulerAngles(rt::Vector3(vector));
}
