#pragma once

// Backend-only header: one collider's Bullet body and what the engine knows of it.

#include <cstdint>
#include <memory>

#include <btBulletDynamicsCommon.h>
#include <glm/glm.hpp>

#include "engine/Core/Object.h"
#include "engine/Physics/BodySettings.h"
#include "engine/Physics/PhysicsHandle.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

// The Bullet object's user pointer points here, so every collision object knows its owner.
struct BulletBody {
    PhysicsHandle handle;                  // its slot in the world
    Collider* owner = nullptr;             // the component owning it; it leaves before it dies
    const GameObject* gameObject = nullptr;  // the owner's object; bodies of one object never meet
    Ref<Rigidbody> driver;                 // the Rigidbody simulating or moving it, if any
    BodySettings settings;                 // how it was built
    bool settled = false;                  // has been through one physics frame
    unsigned version = 0;                  // the owner's transform version last pushed or pulled
    btTransform steppedPose;               // pose at the end of the last step (kinematic motion)
    glm::vec3 pendingForce{0.0f};          // force for the next frame's steps (N)
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btRigidBody> rigid;

    bool IsTrigger() const { return settings.trigger; }
    bool IsDynamic() const { return settings.kind == BodyKind::Dynamic; }
    // Moving kinds; a trigger pair needs one, so volumes resting on static ground stay quiet.
    bool IsMover() const { return settings.kind != BodyKind::Static; }
};

}  // namespace engine
