/*
 * Stores a capsule's dimensions and, through ShapeChanged, refreshes a body already in the physics
 * world; negative sizes are taken by magnitude, so a radius of -0.5 becomes 0.5.
 */
#include "engine/Physics/CapsuleCollider.h"

#include <cmath>

namespace engine {

void CapsuleCollider::SetCenter(glm::vec3 center) {
    _center = center;
    ShapeChanged();
}

void CapsuleCollider::SetRadius(float radius) {
    _radius = std::abs(radius);
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    _height = std::abs(height);
    ShapeChanged();
}

ColliderShape CapsuleCollider::LocalShape() const {
    ColliderShape shape;
    shape.type = ColliderShape::Type::Capsule;
    shape.center = _center;
    shape.radius = _radius;
    shape.height = _height;
    return shape;
}

}  // namespace engine
