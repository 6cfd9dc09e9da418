#pragma once
#include "runtime/physics/Collider2D.h"

namespace rt {

// A circle centred on the offset. Its radius scales with the larger of the transform's x and y scales.
class CircleCollider2D : public Collider2D {
public:
    float radius() const { return _radius; }
    void setRadius(float value);

protected:
    ScaledShape Scaled(Vector3 lossyScale) const override;

private:
    float _radius = 0.5f;
};

}  // namespace rt
