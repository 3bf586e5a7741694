/*
 * Stores a sphere in object space and hands it to the base class as a shape, calling ShapeChanged
 * after each change.
 */
#include "engine/Physics/SphereCollider.h"

#include <cmath>

namespace engine {

void SphereCollider::SetCenter(glm::vec3 center) {
    _center = center;
    ShapeChanged();
}

void SphereCollider::SetRadius(float radius) {
    _radius = std::abs(radius);
    ShapeChanged();
}

ColliderShape SphereCollider::LocalShape() const {
    ColliderShape shape;
    shape.type = ColliderShape::Type::Sphere;
    shape.center = _center;
    shape.radius = _radius;
    return shape;
}

}  // namespace engine
