#pragma once

#include <glm/glm.hpp>

namespace engine {

// The geometry of one collider: a box, a sphere or a capsule standing along its object's y.
struct ColliderShape {
    enum class Type { Box, Sphere, Capsule };

    Type type = Type::Box;      // which primitive
    glm::vec3 center{0.0f};     // offset from the object's origin, along the object's axes (m)
    glm::vec3 size{1.0f};       // box: full extents (m)
    float radius = 0.5f;        // sphere and capsule (m)
    float height = 2.0f;        // capsule: total height, caps included (m)

    // This shape under an object scale: the box stretches per axis, the sphere takes the
    // largest axis, the capsule takes y for its height and the larger of x and z for its radius.
    ColliderShape Scaled(glm::vec3 scale) const;
};

}  // namespace engine
