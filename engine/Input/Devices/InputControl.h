#pragma once

#include <glm/vec2.hpp>

#include "engine/Input/Devices/InputControlInfo.h"

namespace engine {

class InputDevice;

// A resolved control: one control of one live device. Valid while the device lives.
struct InputControl {
    const InputDevice* device = nullptr;    // the device the control belongs to
    const InputControlInfo* info = nullptr; // its name, id and type (static per device class)

    // Current value; scalar controls report it in x.
    glm::vec2 ReadValue() const;
    // Value at the last BeginFrame, before this frame's changes.
    glm::vec2 ReadPreviousValue() const;
    // Whether the value is a 2-vector (otherwise a scalar in x).
    bool IsVector() const { return info && info->type == InputControlType::Vector2; }
};

}  // namespace engine
