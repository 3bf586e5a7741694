#pragma once

#include <glm/glm.hpp>

namespace engine {

// A half line in world space.
struct Ray {
    glm::vec3 origin{0.0f};                    // start point (m)
    glm::vec3 direction{0.0f, 0.0f, 1.0f};     // unit direction

    // The point `distance` metres along the ray.
    glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
