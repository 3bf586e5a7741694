#pragma once

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include "engine/Animation/Animator.h"
#include "engine/Audio/AudioSystem.h"
#include "engine/Core/SceneApi.h"
#include "tests/support/InputInjector.h"
#include "engine/Input/InputSystem.h"
#include "engine/Input/Actions/PlayerInput.h"
#include "engine/Math/Mathf.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Physics/CharacterController.h"
#include "engine/Render/Camera.h"
#include "scenes/Layers.h"
#include "scenes/PlayerPrefab.h"
#include "src/core/EntryPoint.h"
#include "src/core/GameManager.h"
#include "src/Infrastructure/AudioPooler.h"
#include "src/player/KorvellInputs.h"
#include "src/player/Player.h"
#include "src/player/PlayerDie.h"
#include "src/player/ThirdPersonController.h"
#include "tests/core/GameFixture.h"

// The gameplay scene with its services, cleared for a test: the world, the spawned player and
// the scene's camera are switched off, and a fresh player from the template stands wherever the
// test puts it, on floors the test builds. Frames are 1/60 s, one physics step each.
class PlayerWorldTest : public GameFixture {
public:
    static constexpr float kFrame = 1.0f / 60.0f;

protected:

    void SetUp() override {
        GameFixture::SetUp();
        LoadGameplay();
        engine::CurrentScene().Find("World0")->SetActive(false);
        GameManager::Instance().player->gameObject().SetActive(false);
        engine::FindWithTag("MainCamera")->SetActive(false);

        engine::GameObject& camera = engine::CreateGameObject("TestCamera");
        camera.tag = "MainCamera";
        camera.AddComponent<engine::Camera>();
        spawn = &engine::CreateGameObject("TestSpawn").transform();
        inject = std::make_unique<engine::InputInjector>(*Engine().GetSystem<engine::InputSystem>());
    }

    // A player from the template with its feet at `feet`, turned by `yaw` degrees, its death
    // handler constructed with the test's spawn point.
    void MakePlayer(glm::vec3 feet, float yaw = 0.0f) {
        player = &engine::Instantiate(PlayerPrefab::Make(), feet, engine::Mathf::Euler(0.0f, yaw, 0.0f));
        character = &player->transform().Find("Character")->gameObject();
        controller = character->GetComponent<ThirdPersonController>();
        inputs = character->GetComponent<KorvellInputs>();
        die = character->GetComponent<PlayerDie>();
        animator = character->GetComponent<engine::Animator>();
        capsule = character->GetComponent<engine::CharacterController>();
        playerInput = character->GetComponent<engine::PlayerInput>();
        die->Construct(*spawn);
    }

    // A static box on the Ground layer, centred at `center`.
    engine::GameObject& Solid(const std::string& name, glm::vec3 center, glm::vec3 size) {
        engine::GameObject& object = engine::CreateGameObject(name);
        object.layer = Layers::Ground;
        object.transform().SetPosition(center);
        object.AddComponent<engine::BoxCollider>().SetSize(size);
        return object;
    }

    // A 40 x 1 x 40 floor whose top is at `top`.
    engine::GameObject& Floor(float top = 0.0f) { return Solid("Floor", {0.0f, top - 0.5f, 0.0f}, {40.0f, 1.0f, 40.0f}); }

    glm::vec3 Feet() const { return character->transform().Position(); }
    float HorizontalSpeed() const {
        const glm::vec3 v = capsule->velocity();
        return glm::length(glm::vec2(v.x, v.z));
    }
    float Yaw() const { return character->transform().EulerAngles().y; }
    glm::quat ViewRotation() const { return controller->CameraTarget->transform().Rotation(); }

    // Voices playing the scene's clip for a sound type.
    int Playing(SoundType type) const {
        const AudioPooler& pooler = EntryPoint::Instance->AudioPooler();
        std::shared_ptr<const engine::AudioClip> clip;
        for (const Sound& sound : pooler._sounds)
            if (sound.soundType == type) {
                clip = sound.clip;
                break;
            }
        int count = 0;
        for (const auto& voice : engine::Engine::Current().GetSystem<engine::AudioSystem>()->Voices())
            if (voice.clip == clip) ++count;
        return count;
    }

    // Steps until the player has stood on the ground long enough to jump again.
    void Settle() { Step(40); }

    static bool SameRotation(glm::quat a, glm::quat b, float tolerance = 1e-4f) {
        return std::abs(std::abs(glm::dot(a, b)) - 1.0f) < tolerance;
    }

    engine::Transform* spawn = nullptr;
    std::unique_ptr<engine::InputInjector> inject;
    Player* player = nullptr;
    engine::GameObject* character = nullptr;
    ThirdPersonController* controller = nullptr;
    KorvellInputs* inputs = nullptr;
    PlayerDie* die = nullptr;
    engine::Animator* animator = nullptr;
    engine::CharacterController* capsule = nullptr;
    engine::PlayerInput* playerInput = nullptr;
};
