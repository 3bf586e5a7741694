#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

// One corner of a mesh.
struct Vertex {
    glm::vec3 position{0.0f};  // local position (m)
    glm::vec3 normal{0.0f};    // unit outward normal
};

// An indexed triangle list. Front faces: cross(b - a, c - a) points along the outward normal.
struct MeshData {
    std::vector<Vertex> vertices;        // corners
    std::vector<std::uint32_t> indices;  // three per triangle, into vertices
};

}  // namespace engine
