/*
 * Copies a shape and multiplies its offset and dimensions by an object scale, whose sign reaches
 * only the centre, so a mirrored object keeps positive dimensions.
 */
#include "engine/Physics/ColliderShape.h"

#include <algorithm>

namespace engine {

ColliderShape ColliderShape::Scaled(glm::vec3 scale) const {
    const glm::vec3 magnitude = glm::abs(scale);
    ColliderShape result = *this;
    result.center = center * scale;
    switch (type) {
        case Type::Box:
            result.size = glm::abs(size) * magnitude;
            break;
        case Type::Sphere:
            result.radius = radius * std::max({magnitude.x, magnitude.y, magnitude.z});
            break;
        case Type::Capsule:
            // Scale (2, 3, -4) turns radius 0.5 into 2 and height 2 into 6.
            result.radius = radius * std::max(magnitude.x, magnitude.z);
            result.height = height * magnitude.y;
            break;
    }
    return result;
}

}  // namespace engine
