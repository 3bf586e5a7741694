/*
 * Copies a callback's value and kind out of its context and answers typed reads from that copy.
 */
#include "engine/Input/Actions/InputValue.h"

#include <cmath>
#include <stdexcept>

#include <glm/geometric.hpp>

#include "engine/Input/Actions/InputAction.h"
#include "engine/Input/Actions/InputActionContext.h"

namespace engine {

// The action's path is copied as text, so the value holds no pointer to the action and can outlive
// it.
InputValue::InputValue(const InputActionContext& context)
    : _value(context.value),
      _isVector(context.isVector),
      _driven(context.device != nullptr),
      _action(context.action ? context.action->Path() : std::string()) {}

float InputValue::GetFloat() const {
    if (_driven && _isVector)
        throw std::logic_error("input value of \"" + _action + "\": cannot read a 2-vector as float");
    return _isVector ? 0.0f : _value.x;
}

glm::vec2 InputValue::GetVector2() const {
    if (_driven && !_isVector)
        throw std::logic_error("input value of \"" + _action + "\": cannot read a float as 2-vector");
    return _isVector ? _value : glm::vec2(0.0f);
}

bool InputValue::IsPressed() const {
    // A vector counts by length: (0.4, 0.4) is pressed at about 0.57 though neither component
    // reaches 0.5.
    const float magnitude = _isVector ? glm::length(_value) : std::abs(_value.x);
    return magnitude >= InputPressPoint;
}

}  // namespace engine
