/*
 * Trails a point fixed in the player's frame, easing position and rotation by the same fraction
 * each frame and adding a hop on top. Enabling skips the easing and places the object directly.
 */
#include "src/Shop/PetFollower.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/Core/GameObject.h"
#include "engine/Core/Time.h"
#include "src/core/GameManager.h"
#include "src/player/ThirdPersonController.h"

bool PetFollower::Target(glm::vec3& position, glm::quat& rotation) const {
    const engine::Ref<ThirdPersonController>& controller = GameManager::Instance().thirdPersonController;
    if (!controller) return false;
    const engine::Transform& player = controller->gameObject().transform();
    rotation = player.Rotation();
    // The offset is turned by the player's rotation, so the point swings round as the player
    // turns.
    position = player.Position() + rotation * offset;
    return true;
}

void PetFollower::OnEnable() {
    glm::vec3 position;
    glm::quat rotation;
    if (Target(position, rotation)) gameObject().transform().SetPositionAndRotation(position, rotation);
}

void PetFollower::LateUpdate() {
    glm::vec3 target;
    glm::quat rotation;
    if (!Target(target, rotation)) return;
    const float dt = engine::Time::DeltaTime();
    // Frozen time gives a zero step, which would otherwise divide by zero in the speed below.
    if (dt <= 0.0f) return;
    engine::Transform& self = gameObject().transform();
    glm::vec3 position = self.Position();
    const float baseY = target.y;
    // Drops the last frame's hop, so the speed does not count it as movement.
    position.y = baseY;
    // Exponential easing closes the same share of the gap over a given time at any frame rate:
    // with 0.025 s and a smoothTime of 0.25 it is 1 - e^-0.1, about 9.5%.
    const float follow = 1.0f - std::exp(-dt / std::max(smoothTime, 1e-3f));
    const glm::vec3 next = position + (target - position) * follow;
    const float speed = glm::length(next - position) / dt;
    // Hops only while it walks; settles back to the ground when it stands.
    if (speed > 0.3f) _hopPhase += hopRate * dt;
    else _hopPhase = 0.0f;
    // The absolute value makes each half wave a hop, one per pi radians of phase: about 0.35 s at
    // rate 9.
    const float hop = hopHeight * std::abs(std::sin(_hopPhase));
    self.SetPositionAndRotation({next.x, baseY + hop, next.z}, glm::slerp(self.Rotation(), rotation, follow));
}
