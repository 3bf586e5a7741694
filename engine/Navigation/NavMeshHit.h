#pragma once

#include <vector>

#include <glm/glm.hpp>

namespace engine {

// Result of a sample of the navigation mesh.
struct NavMeshHit {
    glm::vec3 position{0.0f};  // the point found on the mesh
    float distance = 0.0f;     // from the sampled point (m)
    bool hit = false;          // false when nothing was found
};

// Result of a path query: the corner points from start to end.
struct NavMeshPath {
    enum class Status { Complete, Partial, Invalid };
    std::vector<glm::vec3> corners;  // empty when invalid
    Status status = Status::Invalid;
};

}  // namespace engine
