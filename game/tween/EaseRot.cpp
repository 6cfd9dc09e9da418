/*
 * Adds a rotation tween to the shared carrier object and writes the quaternions it is given to the
 * bound transform.
 */
#include "game/tween/EaseRot.h"

#include "game/tween/EaseUtil.h"

EaseRot* EaseRot::Create() { return EaseUtil::Add<EaseRot>(); }

EaseRot* EaseRot::Create(const rt::Component* component) {
    EaseRot* ease = Create();
    ease->trans = component->transform();
    return ease;
}

void EaseRot::SetQuaternion(rt::Quaternion quaternion) {
    if (rt::Transform* target = LiveTarget(trans)) target->setRotation(quaternion);
}
