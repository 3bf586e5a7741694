#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/Core/EngineSystem.h"
#include "engine/Physics/ForceMode.h"
#include "engine/Physics/LayerMatrix.h"
#include "engine/Physics/PhysicsHandle.h"
#include "engine/Physics/RaycastHit.h"
#include "engine/Physics/ShapeHit.h"
#include "engine/Physics/TriggerTracker.h"

namespace engine {

class BulletWorld;
class Collider;
class GameObject;
class Rigidbody;

// The physics world: collider bodies, rigid-body simulation, trigger volumes and queries.
// Add it to the engine before creating colliders; colliders register when they enable.
//
// Each frame (OnPhysics, on scaled time): transforms moved by code are pushed into the world,
// dynamics advance in fixed steps of 1/60 s, simulated bodies are written to their
// transforms, then trigger exits and enters are delivered. A frame with no time (time scale
// 0) changes nothing and calls nobody.
//
// Trigger calls: a pair is a trigger volume and a non-trigger collider overlapping it (faces
// that only touch do not count), on layers that collide, on different objects, with at least
// one of them moving (a Rigidbody, a character controller, or a collider moved by code after
// its first physics frame): a volume resting on static ground stays quiet. Trigger volumes
// never pair with each other. Both objects' live ITriggerHandler components are called, the
// volume's object first; exits come before enters, each in the order the colliders first
// entered the world. A collider that leaves the world while inside (switched off, object
// deactivated) gets its exit at the next physics frame, unless it came back inside by then;
// one destroyed while inside gets its exit at once, from its destroy step, while it still
// exists (also when the engine shuts down, so handlers must not rely on other objects then).
class PhysicsSystem : public EngineSystem {
public:
    // Fixed simulation step (s).
    static constexpr float FixedStep = 1.0f / 60.0f;

    PhysicsSystem();
    ~PhysicsSystem() override;
    PhysicsSystem(const PhysicsSystem&) = delete;
    PhysicsSystem& operator=(const PhysicsSystem&) = delete;

    // The current engine's physics, or nullptr.
    static PhysicsSystem* Find();

    // Frame step 3: sync, simulate, write back, trigger calls.
    void OnPhysics(Engine& engine, float deltaTime) override;

    // Acceleration of rigid bodies (m/s^2). Default: (0, -9.81, 0).
    glm::vec3 gravity() const;
    void SetGravity(glm::vec3 gravity);

    // Stops (or restores) collisions and trigger calls between layers a and b.
    // Throws std::out_of_range for a layer outside 0..31.
    void IgnoreLayerCollision(int a, int b, bool ignore = true);
    bool GetIgnoreLayerCollision(int a, int b) const;
    // Layers that collide with `layer`, one bit each.
    std::uint32_t CollisionMask(int layer) const { return _layers.MaskOf(layer); }

    // --- Queries. They see the world as last synced (by the physics frame, a controller's
    // Move or SyncTransforms); the Physics:: functions sync first. Triggers never count.

    // True when a sphere overlaps a collider on a layer of layerMask.
    bool CheckSphere(glm::vec3 center, float radius, std::uint32_t layerMask);
    // The colliders a sphere overlaps, each once, in the order they first entered the world.
    std::vector<Collider*> OverlapSphere(glm::vec3 center, float radius, std::uint32_t layerMask);
    // First collider on the ray within maxDistance (m); fills *hit when given. Colliders of
    // `ignore` and its children are passed through.
    bool Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, RaycastHit* hit,
                 std::uint32_t layerMask, const GameObject* ignore = nullptr);
    // First collider met by an upright capsule moving from `from` to `to` (its centre).
    std::optional<ShapeHit> SweepCapsule(const CapsuleQuery& capsule, glm::vec3 from, glm::vec3 to);
    // Colliders an upright capsule centred at `center` overlaps.
    std::vector<Penetration> CapsulePenetrations(const CapsuleQuery& capsule, glm::vec3 center);
    // Pushes transforms moved by code since the last look into the world.
    void SyncTransforms();

    // Bodies in the world.
    std::size_t BodyCount() const;
    // Pairs currently inside trigger volumes.
    std::size_t TriggerPairCount() const { return _triggers.PairCount(); }

    // --- Used by the physics components; game code goes through the components.

    // A collider became live: gives it a body (simulated when its object's Rigidbody is free).
    void AddCollider(Collider& collider);
    // A collider stopped being live: its body goes; its trigger pairs end at the next frame.
    void RemoveCollider(Collider& collider);
    // A collider is being destroyed: its trigger pairs end now, with their exits.
    void ForgetCollider(Collider& collider);
    // A collider's shape or trigger flag changed: rebuilds its body.
    void RefreshCollider(Collider& collider);
    // A Rigidbody became live: it takes over the first free collider of its object.
    void AttachRigidbody(Rigidbody& body);
    // A Rigidbody stopped being live: its collider becomes static again.
    void DetachRigidbody(Rigidbody& body);
    // A Rigidbody's settings changed: rebuilds its body, keeping its velocity.
    void RefreshRigidbody(Rigidbody& body);
    // Pushes one body's transform at once (after a controller's Move).
    void PushPose(PhysicsHandle handle);
    // Linear velocity of a body (m/s); zero for none.
    glm::vec3 BodyVelocity(PhysicsHandle handle) const;
    // Sets a simulated body's linear velocity (m/s) and wakes it.
    void SetBodyVelocity(PhysicsHandle handle, glm::vec3 velocity);
    // Angular velocity of a body (rad/s); zero for none.
    glm::vec3 BodyAngularVelocity(PhysicsHandle handle) const;
    // Sets a simulated body's angular velocity (rad/s) and wakes it.
    void SetBodyAngularVelocity(PhysicsHandle handle, glm::vec3 velocity);
    // Pushes a simulated body; see ForceMode.
    void AddBodyForce(PhysicsHandle handle, glm::vec3 force, ForceMode mode);
    // True when the body is at rest, not simulated, or none.
    bool IsBodySleeping(PhysicsHandle handle) const;

private:
    void Deliver(const std::vector<TriggerCall>& calls);
    void Deliver(const TriggerCall& call);

    LayerMatrix _layers;
    std::unique_ptr<BulletWorld> _world;
    TriggerTracker _triggers;
    std::uint64_t _nextColliderId = 1;
};

}  // namespace engine
