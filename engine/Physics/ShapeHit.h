#pragma once

#include <cstdint>

#include <glm/glm.hpp>

namespace engine {

class Collider;
class GameObject;

// An upright capsule for sweeps and overlap tests (the character controller's shape).
struct CapsuleQuery {
    float radius = 0.5f;                     // (m)
    float height = 2.0f;                     // total height, caps included (m)
    std::uint32_t layerMask = 0xFFFFFFFFu;   // layers it meets; triggers never count
    const GameObject* ignore = nullptr;      // colliders of this object and its children are passed through
};

// First thing a swept shape met. Valid only until the world changes.
struct ShapeHit {
    Collider* collider = nullptr;  // what was hit
    glm::vec3 point{0.0f};         // contact point on its surface (m)
    glm::vec3 normal{0.0f};        // unit normal pointing out of it, towards the swept shape
    float distance = 0.0f;         // how far the shape travelled before touching (m)
};

// A collider overlapping a shape. Valid only until the world changes.
struct Penetration {
    Collider* collider = nullptr;  // what overlaps
    glm::vec3 normal{0.0f};        // unit direction that pushes the shape out of it
    float depth = 0.0f;            // how far the shape is inside (m, positive)
};

}  // namespace engine
