#pragma once

#include <string_view>

#include <glm/vec2.hpp>

#include "engine/Core/Component.h"
#include "engine/Input/Actions/IInputMessageReceiver.h"
#include "engine/Input/Actions/InputValue.h"

// The player character's input state: the latest move, look, jump and pause inputs, whatever
// wrote them last (the per-player input component's messages or the on-screen controls'
// setters). No filtering: the last write wins.
class KorvellInputs : public engine::Component, public engine::IInputMessageReceiver {
public:
    glm::vec2 move{0.0f};         // planar motion: x right, y forward, relative to the camera heading
    glm::vec2 look{0.0f};         // camera turn: x turns the yaw, y the pitch
    bool jump = false;            // a jump is requested; the controller clears it while airborne
    bool pause = false;           // a pause toggle is requested; the controller clears it once done
    bool analogMovement = false;  // speed follows the length of move (scene data). Default: false

    // "Move" action: move = its value as a 2-vector.
    void OnMove(const engine::InputValue& value);
    // "Look" action: look = its value as a 2-vector.
    void OnLook(const engine::InputValue& value);
    // "Jump" action: jump = whether its control is pressed.
    void OnJump(const engine::InputValue& value);
    // "Pause" action: pause = whether its control is pressed.
    void OnPause(const engine::InputValue& value);

    // Stores a move direction unchanged.
    void MoveInput(glm::vec2 newMoveDirection);
    // Stores a look direction unchanged.
    void LookInput(glm::vec2 newLookDirection);
    // Stores a jump state unchanged.
    void JumpInput(bool newJumpState);
    // Stores a pause state unchanged.
    void PauseInput(bool newPauseState);

    // Edit-time reset (tools only; no game code calls it): move and look to zero, jump off;
    // pause and analogMovement stay.
    void Reset();

    // Messages of the per-player input component: "OnMove", "OnLook", "OnJump", "OnPause";
    // the other actions' messages reach nothing.
    void OnInputMessage(std::string_view message, const engine::InputValue& value) override;
};
