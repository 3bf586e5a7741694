#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/Math/Mathf.h"
#include "engine/Physics/RaycastHit.h"

namespace engine {

class Collider;

// Static access to the current engine's PhysicsSystem. Without one, queries find nothing
// and layer settings are ignored.
namespace Physics {

// Every layer.
inline constexpr std::uint32_t AllLayers = 0xFFFFFFFFu;

// Stops (or restores) collisions and trigger calls between layers a and b (0..31).
void IgnoreLayerCollision(int a, int b, bool ignore = true);
// True when layers a and b do not collide.
bool GetIgnoreLayerCollision(int a, int b);

// True when a sphere (centre in m, radius in m) overlaps a collider on layerMask.
// Trigger volumes do not count.
bool CheckSphere(glm::vec3 center, float radius, std::uint32_t layerMask = AllLayers);
// The colliders a sphere overlaps, triggers excluded, each once, in the order they first
// entered the world. The pointers are valid for this frame only.
std::vector<Collider*> OverlapSphere(glm::vec3 center, float radius, std::uint32_t layerMask = AllLayers);
// First collider hit by a ray within maxDistance (m); triggers are passed through.
// `direction` need not be unit length. Fills hitInfo on a hit.
bool Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, RaycastHit& hitInfo,
             std::uint32_t layerMask = AllLayers);
// Whether a ray hits anything within maxDistance (m).
bool Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance = Mathf::Infinity,
             std::uint32_t layerMask = AllLayers);

// Acceleration of rigid bodies (m/s^2). Default: (0, -9.81, 0).
glm::vec3 Gravity();
void SetGravity(glm::vec3 gravity);

}  // namespace Physics
}  // namespace engine
