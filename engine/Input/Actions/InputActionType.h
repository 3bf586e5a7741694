#pragma once

namespace engine {

// Magnitude at which a control counts as pressed.
inline constexpr float InputPressPoint = 0.5f;
// Magnitude below which a pressed control counts as released again (three quarters of the press point).
inline constexpr float InputReleasePoint = 0.375f;

// How an action turns its controls into phases.
enum class InputActionType {
    Value,        // follows the most actuated control; performs on every change, cancels at zero
    Button,       // starts and performs on press, cancels on release
    PassThrough,  // performs on every change of any control, without choosing one
};

// Where an action is in its life.
enum class InputActionPhase {
    Disabled,   // not enabled: reads zero, fires nothing
    Waiting,    // enabled, not actuated
    Started,    // actuation began (raised just before the first Performed)
    Performed,  // actuated; a Value action performs again on every change
    Canceled,   // actuation ended (raised just before returning to Waiting)
};

}  // namespace engine
