#pragma once

#include <glm/glm.hpp>

namespace engine {

// Axis-aligned box (m).
struct Bounds {
    glm::vec3 min{0.0f};  // lowest corner
    glm::vec3 max{0.0f};  // highest corner

    // Middle of the box.
    glm::vec3 Center() const { return (min + max) * 0.5f; }
    // Edge lengths along x, y and z (m).
    glm::vec3 Size() const { return max - min; }

    // The box around this box after the affine transform `m`.
    Bounds Transformed(const glm::mat4& m) const {
        const glm::vec3 center = glm::vec3(m * glm::vec4(Center(), 1.0f));
        const glm::vec3 half = Size() * 0.5f;
        const glm::mat3 abs(glm::abs(glm::vec3(m[0])), glm::abs(glm::vec3(m[1])), glm::abs(glm::vec3(m[2])));
        const glm::vec3 extent = abs * half;
        return {center - extent, center + extent};
    }
};

}  // namespace engine
