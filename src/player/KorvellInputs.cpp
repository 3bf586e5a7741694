/*
 * Copies input into public fields for other code to read. An incoming message is matched by name
 * in a small table, the handler found there unpacks the value, and a setter stores it. Code that
 * calls a setter directly writes the same fields, skipping the table.
 */
#include "src/player/KorvellInputs.h"

#include <array>
#include <utility>

void KorvellInputs::OnMove(const engine::InputValue& value) { MoveInput(value.Get<glm::vec2>()); }

void KorvellInputs::OnLook(const engine::InputValue& value) { LookInput(value.Get<glm::vec2>()); }

void KorvellInputs::OnJump(const engine::InputValue& value) { JumpInput(value.IsPressed()); }

void KorvellInputs::OnPause(const engine::InputValue& value) { PauseInput(value.IsPressed()); }

void KorvellInputs::MoveInput(glm::vec2 newMoveDirection) { move = newMoveDirection; }

void KorvellInputs::LookInput(glm::vec2 newLookDirection) { look = newLookDirection; }

void KorvellInputs::JumpInput(bool newJumpState) { jump = newJumpState; }

void KorvellInputs::PauseInput(bool newPauseState) { pause = newPauseState; }

void KorvellInputs::Reset() {
    move = glm::vec2(0.0f);
    look = glm::vec2(0.0f);
    jump = false;
}

void KorvellInputs::OnInputMessage(std::string_view message, const engine::InputValue& value) {
    using Operation = void (KorvellInputs::*)(const engine::InputValue&);
    // A further action needs a row here as well as its handler, because a message whose name has
    // no row is dropped without notice.
    static constexpr std::array<std::pair<std::string_view, Operation>, 4> operations = {{
        {"OnMove", &KorvellInputs::OnMove},
        {"OnLook", &KorvellInputs::OnLook},
        {"OnJump", &KorvellInputs::OnJump},
        {"OnPause", &KorvellInputs::OnPause},
    }};
    for (const auto& [name, operation] : operations) {
        if (name == message) {
            (this->*operation)(value);
            return;
        }
    }
}
