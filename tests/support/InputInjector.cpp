/*
 * Wraps each scripted input in a lambda and hands it to the InputSystem, so the devices do not
 * change at the call itself. Arguments are captured by value because the caller's variables may be
 * gone when the write runs. Keyboard, mouse and touchscreen are reached through the devices passed
 * to the lambda, while a pad is remembered by address and looked up again first.
 */
#include "tests/support/InputInjector.h"

#include "engine/Core/Time.h"
#include "engine/Input/InputSystem.h"

namespace engine {

namespace {

// Whether the pad is still connected when the write runs.
bool Connected(const InputDevices& devices, const Gamepad* pad) {
    // Compares addresses without dereferencing the pad, which may already have been destroyed.
    for (const auto& connected : devices.Gamepads())
        if (connected.get() == pad) return true;
    return false;
}

}  // namespace

void InputInjector::PressKey(Key key) {
    _system.Inject([key](InputDevices& d) { d.keyboard.SetKey(key, true); });
}

void InputInjector::ReleaseKey(Key key) {
    _system.Inject([key](InputDevices& d) { d.keyboard.SetKey(key, false); });
}

void InputInjector::PressMouse(MouseButton button) {
    _system.Inject([button](InputDevices& d) { d.mouse.SetButton(button, true); });
}

void InputInjector::ReleaseMouse(MouseButton button) {
    _system.Inject([button](InputDevices& d) { d.mouse.SetButton(button, false); });
}

void InputInjector::MoveMouseTo(glm::vec2 position) {
    _system.Inject([position](InputDevices& d) {
        // The delta must be taken before the position is overwritten, or it would be zero. Going
        // from (10, 10) to (15, 30) adds (5, 20). It is worked out when the write runs, so it
        // starts from where the pointer is then.
        d.mouse.AddDelta(position - d.mouse.Position());
        d.mouse.SetPosition(position);
    });
}

void InputInjector::MoveMouseBy(glm::vec2 delta) {
    _system.Inject([delta](InputDevices& d) { d.mouse.AddDelta(delta); });
}

void InputInjector::Scroll(glm::vec2 scroll) {
    _system.Inject([scroll](InputDevices& d) { d.mouse.AddScroll(scroll); });
}

void InputInjector::TouchDown(int touchId, glm::vec2 position) {
    // The clock is read when the write runs, not when the touch is queued; TouchUp does the same.
    _system.Inject([touchId, position](InputDevices& d) { d.touchscreen.TouchDown(touchId, position, Time::UnscaledElapsed()); });
}

void InputInjector::TouchMove(int touchId, glm::vec2 position) {
    _system.Inject([touchId, position](InputDevices& d) { d.touchscreen.TouchMove(touchId, position); });
}

void InputInjector::TouchUp(int touchId, glm::vec2 position) {
    _system.Inject([touchId, position](InputDevices& d) { d.touchscreen.TouchUp(touchId, position, Time::UnscaledElapsed()); });
}

void InputInjector::SetStick(Gamepad& pad, bool right, glm::vec2 value) {
    Gamepad* target = &pad;
    // Captures a pointer, which stays a mere address until Connected has found it among the
    // current pads.
    _system.Inject([target, right, value](InputDevices& d) {
        if (!Connected(d, target)) return;
        if (right)
            target->SetRightStick(value);
        else
            target->SetLeftStick(value);
    });
}

void InputInjector::SetButton(Gamepad& pad, GamepadButton button, bool down) {
    Gamepad* target = &pad;
    _system.Inject([target, button, down](InputDevices& d) {
        if (Connected(d, target)) target->SetButton(button, down);
    });
}

}  // namespace engine
