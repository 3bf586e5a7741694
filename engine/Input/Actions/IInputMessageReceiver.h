#pragma once

#include <string_view>

#include "engine/Input/Actions/InputValue.h"

namespace engine {

// A component that hears the messages of the per-player input component on its object:
// "On" plus the action's name ("OnMove", "OnJump") with the action's current value.
class IInputMessageReceiver {
public:
    virtual ~IInputMessageReceiver() = default;
    // One message; receivers ignore the names they do not handle.
    virtual void OnInputMessage(std::string_view message, const InputValue& value) = 0;
};

}  // namespace engine
