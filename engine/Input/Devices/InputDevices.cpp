/*
 * Holds the devices of one game and passes each frame start and release on to them. Gamepads live
 * behind unique_ptr, so a reference from AddGamepad survives growth of the vector and dangles only
 * after RemoveGamepad or the end of the set. Connecting or disconnecting a pad draws a new version
 * from a shared counter.
 */
#include "engine/Input/Devices/InputDevices.h"

#include <algorithm>

namespace engine {

namespace {

// Pre-incremented by BumpVersion, so the first set gets 1 and no two sets share a value.
std::uint64_t s_nextVersion = 0;

}  // namespace

InputDevices::InputDevices() { BumpVersion(); }

Gamepad& InputDevices::AddGamepad(GamepadKind kind) {
    _gamepads.push_back(std::make_unique<Gamepad>(kind));
    BumpVersion();
    return *_gamepads.back();
}

void InputDevices::RemoveGamepad(const Gamepad& gamepad) {
    const auto it = std::find_if(_gamepads.begin(), _gamepads.end(),
                                 [&gamepad](const std::unique_ptr<Gamepad>& g) { return g.get() == &gamepad; });
    if (it == _gamepads.end()) return;
    _gamepads.erase(it);
    BumpVersion();
}

std::vector<const InputDevice*> InputDevices::All() const {
    std::vector<const InputDevice*> devices = {&keyboard, &mouse};
    for (const auto& gamepad : _gamepads) devices.push_back(gamepad.get());
    devices.push_back(&touchscreen);
    return devices;
}

const InputDevice* InputDevices::LastUsedDevice() const {
    const InputDevice* last = nullptr;
    // Stamps 3, 0 and 7 pick the device with 7; a stamp of 0 is skipped.
    for (const InputDevice* device : All())
        if (device->LastChangeStamp() > 0 && (!last || device->LastChangeStamp() > last->LastChangeStamp())) last = device;
    return last;
}

void InputDevices::ReleaseAll() {
    keyboard.ReleaseAll();
    mouse.ReleaseAll();
    touchscreen.ReleaseAll();
    for (const auto& gamepad : _gamepads) gamepad->ReleaseAll();
}

void InputDevices::BeginFrame() {
    keyboard.BeginFrame();
    mouse.BeginFrame();
    for (auto& gamepad : _gamepads) gamepad->BeginFrame();
    touchscreen.BeginFrame();
}

void InputDevices::BumpVersion() { _version = ++s_nextVersion; }

}  // namespace engine
