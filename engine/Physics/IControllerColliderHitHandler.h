#pragma once

namespace engine {

struct ControllerColliderHit;

// Implemented by components beside a CharacterController that want to hear what it hits.
struct IControllerColliderHitHandler {
    virtual ~IControllerColliderHitHandler() = default;
    // Called for every collider touched during CharacterController::Move, after the move.
    virtual void OnControllerColliderHit(const ControllerColliderHit& /*hit*/) {}
};

}  // namespace engine
