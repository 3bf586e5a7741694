#pragma once

#include <cstdint>

#include "engine/Core/Component.h"
#include "engine/Physics/IControllerColliderHitHandler.h"

// Beside a CharacterController: shoves the loose bodies the character walks into.
class BasicRigidBodyPush : public engine::Component, public engine::IControllerColliderHitHandler {
public:
    // Scene data.
    std::uint32_t pushLayers = 0;  // layers whose bodies can be pushed. Default: none
    bool canPush = false;          // pushing is on only while set. Default: false
    float strength = 1.1f;         // factor of the push impulse. Default: 1.1

    // Pushes the hit body while canPush is set.
    void OnControllerColliderHit(const engine::ControllerColliderHit& hit) override;

private:
    void PushRigidBodies(const engine::ControllerColliderHit& hit);
};
