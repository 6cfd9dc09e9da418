#include "runtime/physics/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

#include "runtime/resources/ComponentClass.h"

namespace rt {
namespace {
const ComponentClass<CircleCollider2D> kClass("CircleCollider2D", [](auto& c) {
    c.Inherit("Collider2D");
    c.Property("radius", &CircleCollider2D::radius, &CircleCollider2D::setRadius);
});
}  // namespace

void CircleCollider2D::setRadius(float value) {
    _radius = value;
    ShapeChanged();
}

Collider2D::ScaledShape CircleCollider2D::Scaled(Vector3 lossyScale) const {
    ScaledShape shape;
    shape.circle = true;
    shape.radius = std::abs(_radius) * std::max(std::abs(lossyScale.x), std::abs(lossyScale.y));
    return shape;
}

}  // namespace rt
