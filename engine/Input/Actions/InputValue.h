#pragma once

#include <string>
#include <type_traits>

#include <glm/vec2.hpp>

namespace engine {

struct InputActionContext;

// An action's value as the per-player input component delivers it in a message: a copy that
// stays valid after the action has moved on.
class InputValue {
public:
    // A value of zero that no control drives.
    InputValue() = default;
    // The value of an action callback at the moment it was raised.
    explicit InputValue(const InputActionContext& context);

    // The value as float or glm::vec2. Throws std::logic_error when a control drove the action
    // and its kind differs; an undriven value reads zero of either kind.
    template <class T>
    T Get() const {
        static_assert(std::is_same_v<T, float> || std::is_same_v<T, glm::vec2>, "read an input value as float or glm::vec2");
        if constexpr (std::is_same_v<T, float>)
            return GetFloat();
        else
            return GetVector2();
    }
    // Whether the value's magnitude reaches the press point (0.5): a button that is down.
    bool IsPressed() const;
    // "Map/Action" of the action it came from; empty for a default value.
    const std::string& Action() const { return _action; }

private:
    float GetFloat() const;
    glm::vec2 GetVector2() const;

    glm::vec2 _value{0.0f};
    bool _isVector = false;
    bool _driven = false;
    std::string _action;
};

}  // namespace engine
