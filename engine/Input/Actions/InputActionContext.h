#pragma once

#include <type_traits>

#include <glm/vec2.hpp>

#include "engine/Input/Actions/InputActionType.h"

namespace engine {

class InputAction;
class InputDevice;

// What an action callback receives: the action, the phase and the value at that moment.
struct InputActionContext {
    InputAction* action = nullptr;                       // the action that changed
    InputActionPhase phase = InputActionPhase::Waiting;  // the phase being raised
    const InputDevice* device = nullptr;  // device of the driving control; none at zero. Valid during the call
    glm::vec2 value{0.0f};                // processed value; scalars in x
    bool isVector = false;                // whether the value is a 2-vector

    // The value as float or glm::vec2. Throws std::logic_error when a control drives the
    // action and its kind differs; with no driving control it reads zero of either kind.
    template <class T>
    T ReadValue() const {
        static_assert(std::is_same_v<T, float> || std::is_same_v<T, glm::vec2>, "read an action as float or glm::vec2");
        if constexpr (std::is_same_v<T, float>)
            return ReadFloat();
        else
            return ReadVector2();
    }
    // The value as a float (see ReadValue).
    float ReadFloat() const;
    // The value as a 2-vector (see ReadValue).
    glm::vec2 ReadVector2() const;
    // Whether the value's magnitude reaches the press point (0.5).
    bool ReadValueAsButton() const;
};

}  // namespace engine
