#pragma once
#include "runtime/physics/Collider2D.h"

namespace rt {

// A rectangle of size x size, centred on the offset, turned with its transform.
class BoxCollider2D : public Collider2D {
public:
    Vector2 size() const { return _size; }
    void setSize(Vector2 value);

protected:
    ScaledShape Scaled(Vector3 lossyScale) const override;

private:
    Vector2 _size{1, 1};
};

}  // namespace rt
