#pragma once

#include <string>

#include <glm/vec2.hpp>

#include "engine/Animation/Animator.h"
#include "engine/Core/SceneApi.h"
#include "engine/Input/Actions/PlayerInput.h"
#include "engine/Physics/CharacterController.h"
#include "engine/Platform/Cursor.h"
#include "engine/Platform/DataPath.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/UiSystem.h"
#include "scenes/HudPrefab.h"
#include "scenes/UiLayoutBuilders.h"
#include "src/core/GameManager.h"
#include "src/player/KorvellInputs.h"
#include "src/player/PlayerInputActions.h"
#include "src/player/ThirdPersonController.h"
#include "src/UI/HUD.h"
#include "tests/core/GameFixture.h"

// A gameplay run with a constructed HUD and the player's controller it was constructed with.
// The gameplay scene's own player and HUD are used where it makes them; what it does not make
// yet, the fixture builds (a bare character, a HUD from its template constructed as start-up does).
class HudFixture : public GameFixture {
protected:
    void TearDown() override {
        GameFixture::TearDown();
        engine::Platform::SetMobile(false);
        engine::Cursor::SetLockState(engine::CursorLockMode::None);
    }

    void StartGame(bool mobile = false) {
        engine::Platform::SetMobile(mobile);
        engine::Cursor::SetLockState(engine::CursorLockMode::None);
        LoadGameplay();
        GameManager& gameManager = GameManager::Instance();
        controller = gameManager.thirdPersonController ? gameManager.thirdPersonController.Get() : &MakeCharacter();
        if (gameManager.hud) {
            hud = gameManager.hud.Get();
        } else {
            hud = &engine::Instantiate(HudPrefab::Make());
            hud->Construct(*controller);
        }
        inputs = controller->gameObject().GetComponent<KorvellInputs>();
    }

    engine::GameObject& Find(const std::string& path) const { return FindByPath(hud->gameObject(), path); }
    bool Shown(const std::string& path) const { return Find(path).ActiveSelf(); }
    bool PausePanelShown() const { return hud->_pausePanel->ActiveSelf(); }

    // The centre of a HUD element on the screen (pixels).
    glm::vec2 ScreenCentre(const std::string& path) const {
        return Find(path).GetComponent<engine::RectTransform>()->ScreenRect().Center();
    }
    engine::PointerEventRouter& Router() { return Engine().GetSystem<engine::UiSystem>()->Router(); }

    // One pause request, as the pause key or the continue button makes it, seen by the next frame.
    void RequestPause() {
        inputs->pause = true;
        Step();
    }

    HUD* hud = nullptr;
    ThirdPersonController* controller = nullptr;
    KorvellInputs* inputs = nullptr;

private:
    // The character's parts that the controller takes from its own object.
    ThirdPersonController& MakeCharacter() {
        engine::GameObject& character = engine::CreateGameObject("Player");
        character.AddComponent<engine::CharacterController>();
        character.AddComponent<KorvellInputs>();
        auto& playerInput = character.AddComponent<engine::PlayerInput>();
        playerInput.defaultControlScheme = "KeyboardMouse";
        playerInput.SetActionsFromFile(engine::DataPath::Resolve(PlayerInputActions::TableFile));
        auto& animator = character.AddComponent<engine::Animator>();
        engine::GameObject& cameraTarget = engine::CreateGameObject("PlayerCameraRoot", &character.transform());
        auto& thirdPerson = character.AddComponent<ThirdPersonController>();
        thirdPerson.CameraTarget = &cameraTarget;
        thirdPerson._animator = &animator;
        return thirdPerson;
    }
};
