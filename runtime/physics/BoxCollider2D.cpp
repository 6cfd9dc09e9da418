#include "runtime/physics/BoxCollider2D.h"

#include <cmath>

#include "runtime/resources/ComponentClass.h"

namespace rt {
namespace {
const ComponentClass<BoxCollider2D> kClass("BoxCollider2D", [](auto& c) {
    c.Inherit("Collider2D");
    c.Property("size", &BoxCollider2D::size, &BoxCollider2D::setSize);
});
}  // namespace

void BoxCollider2D::setSize(Vector2 value) {
    _size = value;
    ShapeChanged();
}

Collider2D::ScaledShape BoxCollider2D::Scaled(Vector3 lossyScale) const {
    ScaledShape shape;
    shape.halfSize = {std::abs(_size.x * lossyScale.x) / 2, std::abs(_size.y * lossyScale.y) / 2};
    return shape;
}

}  // namespace rt
