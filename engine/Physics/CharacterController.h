#pragma once

#include <glm/glm.hpp>

#include "engine/Physics/Collider.h"
#include "engine/Physics/CollisionFlags.h"

namespace engine {

// A capsule that walks: Move slides it along walls, up walkable slopes and steps, and down
// onto ground just below, stopping a skin away from what it touches. It needs no Rigidbody.
// Its capsule stays upright and ignores the object's scale; colliders on its own object and
// children never block it. It is a collider too: trigger volumes see it, rigid bodies bump
// into it, queries find it.
//
// It follows direct moves of its transform: a position set by code, or a moving parent,
// is where the next Move starts from. Switched off (SetEnabled(false) or its object
// inactive) it leaves the world and Move does nothing.
//
// Every collider touched during Move is reported to the live IControllerColliderHitHandler
// components on its object, after the move.
class CharacterController : public Collider {
public:
    // Total capsule height, caps included (m); at least 2 x radius. Default: 2.
    float height() const { return _height; }
    void SetHeight(float height);
    // Capsule radius (m). Default: 0.5.
    float radius() const { return _radius; }
    void SetRadius(float radius);
    // Capsule centre from the object's origin, turned with the object (m). Default: (0, 1, 0).
    glm::vec3 center() const { return _center; }
    void SetCenter(glm::vec3 center);
    // Gap kept between the capsule and what it touches (m), at least 0.0001. Default: 0.08.
    float skinWidth() const { return _skinWidth; }
    void SetSkinWidth(float skinWidth);
    // Highest step walked up (m), kept below the height. Default: 0.3.
    float stepOffset() const { return _stepOffset; }
    void SetStepOffset(float stepOffset);
    // Steepest walkable slope (degrees, 0..180); steeper ones are walls. Default: 45.
    float slopeLimit() const { return _slopeLimit; }
    void SetSlopeLimit(float degrees);
    // Moves shorter than this are ignored (m). Default: 0.
    float minMoveDistance() const { return _minMoveDistance; }
    void SetMinMoveDistance(float distance);

    // Moves by `motion` (m, world axes) with collide-and-slide; returns what it touched.
    // Triggers never block it. Does nothing (returns None) while the controller is not live.
    CollisionFlags Move(glm::vec3 motion);

    // Walkable ground was touched during the last Move.
    bool isGrounded() const { return _isGrounded; }
    // What the last Move touched.
    CollisionFlags collisionFlags() const { return _collisionFlags; }
    // Distance actually moved by the last Move over the frame's scaled delta time (m/s);
    // zero when the frame had no time.
    glm::vec3 velocity() const { return _velocity; }

    // Its capsule; the object's scale does not apply.
    ColliderShape WorldShape() const override;
    // Leaves the world and forgets its last move (not grounded, no velocity).
    void OnDisable() override;

protected:
    ColliderShape LocalShape() const override;

private:
    float _height = 2.0f;
    float _radius = 0.5f;
    glm::vec3 _center{0.0f, 1.0f, 0.0f};
    float _skinWidth = 0.08f;
    float _stepOffset = 0.3f;
    float _slopeLimit = 45.0f;
    float _minMoveDistance = 0.0f;
    bool _isGrounded = false;
    CollisionFlags _collisionFlags = CollisionFlags::None;
    glm::vec3 _velocity{0.0f};
};

}  // namespace engine
