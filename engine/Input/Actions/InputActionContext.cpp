/*
 * Reads the value carried by an action callback as a float, a 2-vector or a button press. The kind
 * check applies while a device drives the action, and ThrowKind reports a mismatch.
 */
#include "engine/Input/Actions/InputActionContext.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include <glm/geometric.hpp>

#include "engine/Input/Actions/InputAction.h"

namespace engine {

namespace {

[[noreturn]] void ThrowKind(const InputAction* action, const char* wanted, const char* actual) {
    const std::string name = action ? action->Path() : std::string("?");
    throw std::logic_error("input action \"" + name + "\": cannot read a " + actual + " as " + wanted);
}

}  // namespace

float InputActionContext::ReadFloat() const {
    if (device && isVector) ThrowKind(action, "float", "2-vector");
    return value.x;
}

glm::vec2 InputActionContext::ReadVector2() const {
    if (device && !isVector) ThrowKind(action, "2-vector", "float");
    // An undriven scalar takes this path and yields a zero vector.
    return isVector ? value : glm::vec2(0.0f);
}

bool InputActionContext::ReadValueAsButton() const {
    // The sign is dropped, so -0.7 on an axis counts as pressed.
    const float magnitude = isVector ? glm::length(value) : std::abs(value.x);
    return magnitude >= InputPressPoint;
}

}  // namespace engine
