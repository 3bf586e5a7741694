#pragma once

#include <glm/glm.hpp>

#include "engine/Core/Component.h"

// Keeps the pet root beside the player: it trails a point behind and to the side of the player's
// controller, turning to face the way the player goes, and hops a little while it moves.
class PetFollower : public engine::Component {
public:
    glm::vec3 offset{0.9f, 0.0f, -0.7f};  // the point it trails, in the player's frame (m)
    float smoothTime = 0.25f;             // how quickly it catches up (s). Default: 0.25
    float hopHeight = 0.12f;              // height of its hops while moving (m). Default: 0.12
    float hopRate = 9.0f;                 // hops' angular speed (rad/s). Default: 9

    // Appears at its place at once.
    void OnEnable() override;
    void LateUpdate() override;

private:
    bool Target(glm::vec3& position, glm::quat& rotation) const;

    float _hopPhase = 0.0f;
};
