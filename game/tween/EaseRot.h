#pragma once
#include "game/tween/EaseQuaternion.h"
#include "runtime/core/Ref.h"
#include "runtime/core/Transform.h"

// Turns an object: its world rotation.
class EaseRot : public EaseQuaternion {
public:
    rt::Ref<rt::Transform> trans;

    static EaseRot* Create();
    // Bound to the component's placement.
    static EaseRot* Create(const rt::Component* component);

    void SetQuaternion(rt::Quaternion quaternion) override;
};
