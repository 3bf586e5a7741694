#pragma once

#include <cstdint>

#include "engine/Core/Component.h"
#include "engine/Physics/ColliderShape.h"
#include "engine/Physics/PhysicsHandle.h"

namespace engine {

class PhysicsSystem;
class Rigidbody;

// Base of the collider components. A live collider has one body in the physics world: it
// enters on enable, follows its transform (moved by code it becomes kinematic), and leaves on
// disable. With a live Rigidbody on its object the first collider is simulated instead.
// Needs the engine's PhysicsSystem; without one the collider stays out of any world.
class Collider : public Component {
public:
    // Reports overlaps to ITriggerHandler components instead of blocking. Default: false.
    bool isTrigger() const { return _isTrigger; }
    void SetIsTrigger(bool isTrigger);

    // The live Rigidbody on this object, or nullptr. Only the first collider of the object
    // is simulated by it; the others follow the transform it moves.
    Rigidbody* attachedRigidbody() const;

    // True while the collider has a body in the physics world.
    bool IsInWorld() const { return static_cast<bool>(_handle); }
    // Its body in the physics world; none while out of it.
    PhysicsHandle handle() const { return _handle; }
    // Order in which the collider first entered the world (from 1); sorts trigger calls.
    // 0 until then. Kept across disable and enable.
    std::uint64_t physicsId() const { return _physicsId; }

    // Shape with the object's scale applied, centre relative to the object's origin.
    virtual ColliderShape WorldShape() const;

    // Enters the physics world.
    void OnEnable() override;
    // Leaves the physics world; trigger pairs end at the next physics frame.
    void OnDisable() override;
    // Ends its trigger pairs at once, with their exits, while it still exists.
    void OnDestroy() override;

protected:
    // Shape in the object's own units, before its scale.
    virtual ColliderShape LocalShape() const = 0;
    // Pushes a changed shape to the physics world (nothing while out of it).
    void ShapeChanged();
    // The engine's physics, or nullptr.
    PhysicsSystem* System() const;

private:
    friend class BulletWorld;
    friend class PhysicsSystem;

    PhysicsHandle _handle;
    std::uint64_t _physicsId = 0;
    bool _isTrigger = false;
    bool _movedByCode = false;  // moved after it settled: kinematic from then on, also when re-enabled
};

}  // namespace engine
