#pragma once
#include "game/tween/EaseVector.h"
#include "runtime/core/Ref.h"
#include "runtime/core/Transform.h"

// Grows or shrinks an object: its local scale (x, y, z; w is dropped).
class EaseScale : public EaseVector {
public:
    rt::Ref<rt::Transform> trans;

    static EaseScale* Create();
    // Bound to the component's placement.
    static EaseScale* Create(const rt::Component* component);

    void SetVector(Vector4 vector) override;
};
