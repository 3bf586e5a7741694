#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Input/Devices/Gamepad.h"
#include "engine/Input/Devices/Keyboard.h"
#include "engine/Input/Devices/Mouse.h"
#include "engine/Input/Devices/Touchscreen.h"

namespace engine {

// Every input device of one running game: one keyboard, one mouse, one touchscreen and any
// number of gamepads. Each frame the backend calls BeginFrame, then writes the frame's
// events into the devices; the input actions read them after that.
class InputDevices {
public:
    InputDevices();
    InputDevices(const InputDevices&) = delete;
    InputDevices& operator=(const InputDevices&) = delete;

    Keyboard keyboard;        // the keyboard
    Mouse mouse;              // the mouse
    Touchscreen touchscreen;  // the touchscreen

    // Connects a gamepad of a family; it stays at the same address until removed.
    Gamepad& AddGamepad(GamepadKind kind = GamepadKind::Generic);
    // Disconnects a gamepad; does nothing for one that is not connected.
    void RemoveGamepad(const Gamepad& gamepad);
    // Connected gamepads, in the order they connected.
    const std::vector<std::unique_ptr<Gamepad>>& Gamepads() const { return _gamepads; }

    // Every device: keyboard, mouse, gamepads, touchscreen.
    std::vector<const InputDevice*> All() const;
    // The device the backend changed most recently, this frame or earlier; none before any use.
    const InputDevice* LastUsedDevice() const;

    // Starts a frame on every device (see InputDevice::BeginFrame).
    void BeginFrame();
    // Lets go of everything on every device (see InputDevice::ReleaseAll).
    void ReleaseAll();

    // Changes whenever a device connects or disconnects; unique across all device sets, so
    // input actions can tell when to look their controls up again.
    std::uint64_t Version() const { return _version; }

private:
    void BumpVersion();

    std::vector<std::unique_ptr<Gamepad>> _gamepads;
    std::uint64_t _version = 0;
};

}  // namespace engine
