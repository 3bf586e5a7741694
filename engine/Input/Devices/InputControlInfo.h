#pragma once

#include <string>

namespace engine {

// What a control reports.
enum class InputControlType {
    Button,   // 0 or 1 (analog buttons such as triggers: 0 to 1)
    Axis,     // one float
    Vector2,  // a 2-vector
};

// One control of a device class, as binding paths name it.
struct InputControlInfo {
    std::string name;    // path below the device, e.g. "leftStick/up" or "touch0/position"
    int id = 0;          // device-specific index handed to InputDevice::ReadControl
    InputControlType type = InputControlType::Button;  // kind of value
    std::string usages;  // ';'-separated usages a path can name in braces, e.g. "Submit"
};

}  // namespace engine
