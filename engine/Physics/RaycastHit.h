#pragma once

#include <glm/glm.hpp>

#include "engine/Core/Object.h"

namespace engine {

class Collider;

// What a ray query found.
struct RaycastHit {
    glm::vec3 point{0.0f};   // where the ray met the surface, world space (m)
    glm::vec3 normal{0.0f};  // surface normal there, unit length
    float distance = 0.0f;   // from the ray's origin to the point (m)
    Ref<Collider> collider;  // the collider hit
};

}  // namespace engine
