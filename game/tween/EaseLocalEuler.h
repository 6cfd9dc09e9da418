#pragma once
#include "game/tween/EaseVector.h"
#include "runtime/core/Ref.h"
#include "runtime/core/Transform.h"

// Turns an object through its local Euler angles in degrees (x, y, z; w is dropped).
class EaseLocalEuler : public EaseVector {
public:
    rt::Ref<rt::Transform> trans;

    static EaseLocalEuler* Create();
    // Bound to the component's placement.
    static EaseLocalEuler* Create(const rt::Component* component);

    void SetVector(Vector4 vector) override;
};
