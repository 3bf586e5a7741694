#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Input/Devices/InputControl.h"

namespace engine {

class InputDevice;

// A binding path such as "<Gamepad>/leftStick/up", "<Touchscreen>/touch*/press" or
// "*/{Submit}", split into the device layout and the control below it.
struct InputControlPath {
    std::string layout;   // device layout ("Keyboard", "Pointer"...) or "*" for any device
    std::string control;  // control path below the device, '*' wildcards allowed, or "{Usage}"

    // Splits a path; none when it has no "<Layout>/" or "*/" head or no control.
    static std::optional<InputControlPath> Parse(std::string_view path);

    // Why a path cannot be used, or empty when it can. Layouts of the platform that have no
    // device here (joystick, pen, XR) are accepted; they bind nothing.
    static std::string Check(std::string_view path);

    // Appends the controls of these devices that the path names, devices in the given order.
    void Resolve(std::span<const InputDevice* const> devices, std::vector<InputControl>& out) const;
};

}  // namespace engine
