#pragma once

#include <glm/glm.hpp>

#include "engine/Core/GameObject.h"
#include "engine/Physics/CharacterController.h"
#include "src/core/GameManager.h"
#include "src/player/ThirdPersonController.h"
#include "tests/core/GameFixture.h"

// The real Gameplay scene with the player's controller switched off, so only the test's walks
// move the character.
class WalkingFixture : public GameFixture {
protected:
    // The running speed of the controller (m/s).
    static constexpr float kRunSpeed = 5.335f;

    void SetUp() override {
        GameFixture::SetUp();
        LoadGameplay();
        Step(30);
        Controller().SetEnabled(false);
    }

    ThirdPersonController& Controller() { return *GameManager::Instance().thirdPersonController; }
    engine::GameObject& Character() { return Controller().gameObject(); }
    engine::CharacterController& Capsule() { return *Character().GetComponent<engine::CharacterController>(); }
    glm::vec3 Position() { return Character().transform().Position(); }

    // Puts the character at `from` and lets it settle for two frames.
    void PlaceAt(glm::vec3 from) {
        Character().transform().SetPosition(from);
        Step(2);
    }
    // One frame of walking along a direction on the ground at running speed, as the controller would.
    void WalkFrame(glm::vec3 direction) {
        Capsule().Move(direction * (kRunSpeed / 60.0f) + glm::vec3(0.0f, -2.0f / 60.0f, 0.0f));
        Step();
    }
    // Walks from `from` along a direction for a while.
    void Walk(glm::vec3 from, glm::vec3 direction, float seconds) {
        PlaceAt(from);
        for (int frame = 0; frame < static_cast<int>(seconds * 60.0f); ++frame) WalkFrame(direction);
    }
};
