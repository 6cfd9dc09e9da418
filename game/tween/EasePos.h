#pragma once
#include "game/tween/EaseVector.h"
#include "runtime/core/Ref.h"
#include "runtime/core/Transform.h"

// Moves an object: its world position (x, y, z; w is dropped).
class EasePos : public EaseVector {
public:
    rt::Ref<rt::Transform> trans;

    static EasePos* Create();
    // Bound to the component's placement.
    static EasePos* Create(const rt::Component* component);

    void SetVector(Vector4 vector) override;
};
