/*
 * Forwards each call to the PhysicsSystem found at that moment and gives a neutral answer when
 * there is none. Spatial queries go through Synced first, so they see transforms moved earlier in
 * the same frame. Layer and gravity calls skip that step, as they do not depend on poses.
 */
#include "engine/Physics/Physics.h"

#include "engine/Physics/PhysicsSystem.h"

namespace engine::Physics {

namespace {

constexpr glm::vec3 kDefaultGravity{0.0f, -9.81f, 0.0f};

// The current physics with everything code moved since the last look pushed in, or nullptr.
PhysicsSystem* Synced() {
    PhysicsSystem* physics = PhysicsSystem::Find();
    if (physics) physics->SyncTransforms();
    return physics;
}

}  // namespace

void IgnoreLayerCollision(int a, int b, bool ignore) {
    // Without physics the call is dropped before the layers are checked, so even a layer outside
    // 0..31 does not throw.
    if (PhysicsSystem* physics = PhysicsSystem::Find()) physics->IgnoreLayerCollision(a, b, ignore);
}

bool GetIgnoreLayerCollision(int a, int b) {
    PhysicsSystem* physics = PhysicsSystem::Find();
    return physics && physics->GetIgnoreLayerCollision(a, b);
}

bool CheckSphere(glm::vec3 center, float radius, std::uint32_t layerMask) {
    PhysicsSystem* physics = Synced();
    return physics && physics->CheckSphere(center, radius, layerMask);
}

std::vector<Collider*> OverlapSphere(glm::vec3 center, float radius, std::uint32_t layerMask) {
    PhysicsSystem* physics = Synced();
    return physics ? physics->OverlapSphere(center, radius, layerMask) : std::vector<Collider*>{};
}

bool Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, RaycastHit& hitInfo, std::uint32_t layerMask) {
    PhysicsSystem* physics = Synced();
    // hitInfo is written only on a hit; after false it still holds what the caller put there.
    return physics && physics->Raycast(origin, direction, maxDistance, &hitInfo, layerMask);
}

bool Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, std::uint32_t layerMask) {
    PhysicsSystem* physics = Synced();
    return physics && physics->Raycast(origin, direction, maxDistance, nullptr, layerMask);
}

glm::vec3 Gravity() {
    PhysicsSystem* physics = PhysicsSystem::Find();
    return physics ? physics->gravity() : kDefaultGravity;
}

void SetGravity(glm::vec3 gravity) {
    // Nothing is remembered without physics: Gravity() keeps returning the default afterwards.
    if (PhysicsSystem* physics = PhysicsSystem::Find()) physics->SetGravity(gravity);
}

}  // namespace engine::Physics
