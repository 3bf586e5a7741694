#pragma once

#include <glm/glm.hpp>

#include "engine/Core/Component.h"
#include "engine/Core/Object.h"
#include "engine/Physics/CharacterController.h"
#include "engine/Physics/ITriggerHandler.h"

// A push volume: shoves the capsule character controller inside it at a constant velocity.
class MoveForce : public engine::Component, public engine::ITriggerHandler {
public:
    glm::vec3 force{0.0f};  // scene data: the shove (m/s along each world axis)

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void Update() override;

    engine::CharacterController* Player() const { return _player.Get(); }

private:
    engine::Ref<engine::CharacterController> _player;
};
