#pragma once

#include <glm/vec2.hpp>

#include "engine/Input/Devices/Gamepad.h"
#include "engine/Input/Devices/Keyboard.h"
#include "engine/Input/Devices/Mouse.h"

namespace engine {

class InputSystem;

// Scripted input for tests and replays: each call queues a device write for the next frame
// of the InputSystem (InputSystem::Inject), so it lands after the frame's BeginFrame exactly
// as platform events do. Positions are screen pixels, origin bottom left, y up.
class InputInjector {
public:
    // Writes into the devices of this system.
    explicit InputInjector(InputSystem& system) : _system(system) {}

    // A key goes down.
    void PressKey(Key key);
    // A key goes up.
    void ReleaseKey(Key key);
    // A mouse button goes down. Default: left
    void PressMouse(MouseButton button = MouseButton::Left);
    // A mouse button goes up. Default: left
    void ReleaseMouse(MouseButton button = MouseButton::Left);
    // The pointer moves to a position and its delta grows by the distance travelled.
    void MoveMouseTo(glm::vec2 position);
    // Relative motion only, as with a locked pointer.
    void MoveMouseBy(glm::vec2 delta);
    // Wheel motion (y up is away from the user).
    void Scroll(glm::vec2 scroll);
    // A finger goes down; times are the engine's unscaled clock.
    void TouchDown(int touchId, glm::vec2 position);
    // A finger moves.
    void TouchMove(int touchId, glm::vec2 position);
    // A finger lifts.
    void TouchUp(int touchId, glm::vec2 position);
    // A stick of a pad moves to a position (-1..1 each axis, y up); ignored if the pad is gone by then.
    void SetStick(Gamepad& pad, bool right, glm::vec2 value);
    // A pad button goes down or up; ignored if the pad is gone by then.
    void SetButton(Gamepad& pad, GamepadButton button, bool down);

private:
    InputSystem& _system;
};

}  // namespace engine
