/*
 * Stores a box's centre and size, calls ShapeChanged after either is set, and packs both into a
 * ColliderShape on request.
 */
#include "engine/Physics/BoxCollider.h"

namespace engine {

void BoxCollider::SetCenter(glm::vec3 center) {
    _center = center;
    ShapeChanged();
}

void BoxCollider::SetSize(glm::vec3 size) {
    // Negative extents are mirrored: (-2, 1, 1) is stored as (2, 1, 1).
    _size = glm::abs(size);
    ShapeChanged();
}

ColliderShape BoxCollider::LocalShape() const {
    ColliderShape shape;
    shape.type = ColliderShape::Type::Box;
    shape.center = _center;
    shape.size = _size;
    return shape;
}

}  // namespace engine
