/*
 * Moves an upright capsule through the physics world on request and remembers what the move met.
 * The setters clamp their input, and only those that alter the capsule itself call ShapeChanged.
 * Move hands the current settings to a temporary CharacterMotor, writes the resulting displacement
 * to the transform and the body, stores the flags, grounding and velocity, and calls the hit
 * handlers last. The stored grounding feeds the next Move, where it allows stepping and snapping
 * down.
 */
#include "engine/Physics/CharacterController.h"

#include <algorithm>
#include <vector>

#include "engine/Core/Engine.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Scene.h"
#include "engine/Physics/CharacterMotor.h"
#include "engine/Physics/ComponentCalls.h"
#include "engine/Core/ErrorPolicy.h"
#include "engine/Physics/ControllerColliderHit.h"
#include "engine/Physics/IControllerColliderHitHandler.h"
#include "engine/Physics/PhysicsSystem.h"

namespace engine {

namespace {

constexpr float kMinimumSkin = 1e-4f;          // (m)
constexpr float kStepBelowHeight = 0.99f;      // the step offset stays under this share of the height

}  // namespace

void CharacterController::SetHeight(float height) {
    _height = std::max(height, 0.0f);
    // Lowering the height can pull the step offset down with it: at height 0.2 an offset of 0.3
    // becomes 0.198. Raising the height again does not restore it.
    _stepOffset = std::min(_stepOffset, _height * kStepBelowHeight);
    ShapeChanged();
}

void CharacterController::SetRadius(float radius) {
    _radius = std::max(radius, 0.0f);
    ShapeChanged();
}

void CharacterController::SetCenter(glm::vec3 center) {
    _center = center;
    ShapeChanged();
}

void CharacterController::SetSkinWidth(float skinWidth) { _skinWidth = std::max(skinWidth, kMinimumSkin); }

void CharacterController::SetStepOffset(float stepOffset) {
    _stepOffset = std::clamp(stepOffset, 0.0f, _height * kStepBelowHeight);
}

void CharacterController::SetSlopeLimit(float degrees) { _slopeLimit = std::clamp(degrees, 0.0f, 180.0f); }

void CharacterController::SetMinMoveDistance(float distance) { _minMoveDistance = std::max(distance, 0.0f); }

ColliderShape CharacterController::LocalShape() const {
    ColliderShape shape;
    shape.type = ColliderShape::Type::Capsule;
    shape.center = _center;
    shape.radius = _radius;
    // A capsule can't be shorter than its two caps: height 0.6 with radius 0.5 gives 1.0, a
    // sphere.
    shape.height = std::max(_height, 2.0f * _radius);
    return shape;
}

ColliderShape CharacterController::WorldShape() const { return LocalShape(); }

void CharacterController::OnDisable() {
    Collider::OnDisable();
    _isGrounded = false;
    _collisionFlags = CollisionFlags::None;
    _velocity = glm::vec3(0.0f);
}

CollisionFlags CharacterController::Move(glm::vec3 motion) {
    if (!IsLive()) return CollisionFlags::None;
    // Grounding and flags keep their values from the previous move here; only the velocity is
    // cleared. With the default minimum of 0 even a zero motion runs in full.
    if (glm::length(motion) < _minMoveDistance) {
        _velocity = glm::vec3(0.0f);
        return CollisionFlags::None;
    }
    Transform& t = transform();
    PhysicsSystem* physics = System();
    const glm::vec3 offset = t.Rotation() * _center;
    const glm::vec3 start = t.Position() + offset;
    const float deltaTime = gameObject().scene().engine().time().deltaTime;

    // Without a physics world the motion is applied unhindered and touches nothing.
    CharacterMotor::Result result{start + motion, CollisionFlags::None, {}};
    if (physics && IsInWorld()) {
        // The transform may have been moved directly since the last move (a teleport, a
        // moving parent); the world learns that before the sweeps.
        physics->SyncTransforms();
        CharacterMotor::Settings settings;
        settings.radius = _radius;
        settings.height = _height;
        settings.skinWidth = _skinWidth;
        settings.stepOffset = _stepOffset;
        settings.slopeLimit = _slopeLimit;
        settings.layerMask = physics->CollisionMask(gameObject().layer);
        settings.self = &gameObject();
        result = CharacterMotor(*physics, settings).Move(start, motion, _isGrounded);
    }

    // Can differ from the motion even in open space, since the motor first pushes the capsule out
    // of overlaps.
    const glm::vec3 displacement = result.center - start;
    t.SetPosition(t.Position() + displacement);
    if (physics) physics->PushPose(handle());
    _collisionFlags = result.flags;
    _isGrounded = HasFlag(result.flags, CollisionFlags::Below);
    // Moving 0.1 m in a 0.02 s frame gives 5 m/s.
    _velocity = deltaTime > 0.0f ? displacement / deltaTime : glm::vec3(0.0f);

    // Tell the object's hit handlers, once the move is complete.
    std::vector<ControllerColliderHit> hits;
    hits.reserve(result.hits.size());
    for (const CharacterMotor::Hit& hit : result.hits)
        hits.push_back({hit.collider, hit.point, hit.normal, hit.moveDirection, hit.moveLength, this});
    // A handler may destroy or disable the controller, so self is tested before IsLive, ahead of
    // each hit and again between handlers.
    const Ref<CharacterController> self(this);
    for (const ControllerColliderHit& hit : hits) {
        if (!self || !IsLive()) break;
        CallLiveHandlers<IControllerColliderHitHandler>(
            gameObject(), [&] { return self && IsLive(); },
            [&](IControllerColliderHitHandler& handler) {
                ErrorPolicy::Call(dynamic_cast<const Object*>(&handler), ErrorPolicy::Step::ColliderHit,
                                  [&] { handler.OnControllerColliderHit(hit); });
            });
    }
    return _collisionFlags;
}

}  // namespace engine
