#pragma once

#include <optional>

#include <glm/glm.hpp>

#include "engine/Navigation/NavMeshHit.h"

namespace engine {

// Queries over every live navigation surface of the current engine.
namespace NavMesh {

// The nearest mesh point within maxDistance (m) of `source`; false when there is none.
bool SamplePosition(glm::vec3 source, NavMeshHit& hit, float maxDistance);
// A random point reachable from the mesh point nearest `center`, within about `radius` (m).
std::optional<glm::vec3> RandomPoint(glm::vec3 center, float radius);
// The shortest path between the mesh points nearest the two ends.
NavMeshPath CalculatePath(glm::vec3 from, glm::vec3 to);

}  // namespace NavMesh

}  // namespace engine
