#pragma once

// Backend-only header: the Bullet dynamics world behind PhysicsSystem.

#include <cstdint>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>
#include <glm/glm.hpp>

#include "engine/Physics/Bullet/BulletBody.h"
#include "engine/Physics/Bullet/BulletFilters.h"
#include "engine/Physics/ForceMode.h"
#include "engine/Physics/TriggerTracker.h"

namespace engine {

class LayerMatrix;

// Owns the Bullet world and one body per registered collider, keyed by PhysicsHandle.
class BulletWorld {
public:
    // Fixed simulation step (s).
    static constexpr float FixedStep = 1.0f / 60.0f;
    // Most steps one frame may take; time beyond is dropped.
    static constexpr int MaxStepsPerFrame = 8;

    explicit BulletWorld(const LayerMatrix& layers);
    ~BulletWorld();
    BulletWorld(const BulletWorld&) = delete;
    BulletWorld& operator=(const BulletWorld&) = delete;

    // Registers a body for `owner`, simulated or moved by `driver` when given.
    PhysicsHandle Add(Collider& owner, Rigidbody* driver);
    void Remove(PhysicsHandle handle);
    // The body, or nullptr for none or a stale handle.
    BulletBody* Find(PhysicsHandle handle) const;
    // Changes the Rigidbody driving a body and rebuilds it.
    void SetDriver(PhysicsHandle handle, Rigidbody* driver);
    // Rebuilds a body from its owner's current settings, keeping its velocity.
    void Rebuild(PhysicsHandle handle);
    // Rebuilds every body (the layer matrix changed).
    void RebuildAll();
    std::size_t Count() const { return _count; }

    // Pushes transforms changed since the last look into the bodies.
    void SyncTransforms();
    // Pushes one body's transform at once (after a controller move).
    void PushPose(PhysicsHandle handle);
    // Advances by dt in fixed steps; returns how many ran.
    int Step(float deltaTime);
    // Writes moving dynamic bodies to their transforms.
    void WriteBack();
    // Every trigger volume and the colliders overlapping it.
    std::vector<TriggerOverlap> FindTriggerOverlaps();
    // Marks every body as settled: from now on a static body moved by code becomes kinematic.
    void Settle();

    glm::vec3 Gravity() const;
    void SetGravity(glm::vec3 gravity);

    glm::vec3 Velocity(PhysicsHandle handle) const;
    void SetVelocity(PhysicsHandle handle, glm::vec3 velocity);
    glm::vec3 AngularVelocity(PhysicsHandle handle) const;
    void SetAngularVelocity(PhysicsHandle handle, glm::vec3 velocity);
    void AddForce(PhysicsHandle handle, glm::vec3 force, ForceMode mode);
    bool IsSleeping(PhysicsHandle handle) const;

    btDiscreteDynamicsWorld& World() { return *_world; }
    const LayerMatrix& Layers() const { return _layers; }

private:
    struct Slot {
        std::unique_ptr<BulletBody> body;
        std::uint32_t generation = 0;
    };

    btRigidBody* DynamicRigid(PhysicsHandle handle) const;
    void Build(BulletBody& body);
    void Unbuild(BulletBody& body);
    void Rebuild(BulletBody& body);

    const LayerMatrix& _layers;
    PairFilter _pairFilter;
    std::unique_ptr<btDefaultCollisionConfiguration> _configuration;
    std::unique_ptr<btCollisionDispatcher> _dispatcher;
    std::unique_ptr<btBroadphaseInterface> _broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> _solver;
    std::unique_ptr<btDiscreteDynamicsWorld> _world;
    std::vector<Slot> _slots;
    std::vector<std::uint32_t> _freeSlots;
    std::size_t _count = 0;
    float _accumulator = 0.0f;  // scaled seconds not yet stepped
};

}  // namespace engine
