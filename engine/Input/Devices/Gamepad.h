#pragma once

#include <array>
#include <cstddef>
#include <span>

#include "engine/Input/Devices/InputDevice.h"

namespace engine {

// Which family a gamepad belongs to; binding paths and control schemes can name a family.
enum class GamepadKind {
    Generic,      // "<Gamepad>" only
    Xbox,         // also "<XInputController>"
    PlayStation,  // also "<DualShockGamepad>"
};

// Digital buttons of a gamepad.
enum class GamepadButton {
    South, East, West, North,
    LeftShoulder, RightShoulder, LeftStickPress, RightStickPress,
    Start, Select,
    DpadUp, DpadDown, DpadLeft, DpadRight,
    Count,  // number of buttons, not a button
};

// A gamepad. Controls: "leftStick", "rightStick" (with "/x", "/y", "/up", "/down", "/left",
// "/right"), "leftTrigger", "rightTrigger", "buttonSouth" ("a", "cross"), "buttonEast"
// ("b", "circle"), "buttonWest" ("x", "square"), "buttonNorth" ("y", "triangle"),
// "leftShoulder", "rightShoulder", "leftStickPress", "rightStickPress", "start", "select",
// "dpad" (with "/up", "/down", "/left", "/right").
class Gamepad : public InputDevice {
public:
    // A gamepad of the given family. Default: generic.
    explicit Gamepad(GamepadKind kind = GamepadKind::Generic) : _kind(kind) {}

    // Family of the pad.
    GamepadKind Kind() const { return _kind; }

    // Backend: left stick position, each axis -1 to 1, y up.
    void SetLeftStick(glm::vec2 value);
    // Backend: right stick position, each axis -1 to 1, y up.
    void SetRightStick(glm::vec2 value);
    // Backend: left trigger, 0 (released) to 1.
    void SetLeftTrigger(float value);
    // Backend: right trigger, 0 (released) to 1.
    void SetRightTrigger(float value);
    // Backend: a button went down (true) or up (false).
    void SetButton(GamepadButton button, bool down);

    // Left stick position.
    glm::vec2 LeftStick() const { return _current.leftStick; }
    // Right stick position.
    glm::vec2 RightStick() const { return _current.rightStick; }
    // Left trigger, 0 to 1.
    float LeftTrigger() const { return _current.leftTrigger; }
    // Right trigger, 0 to 1.
    float RightTrigger() const { return _current.rightTrigger; }
    // Whether the button is down now.
    bool IsPressed(GamepadButton button) const { return _current.buttons[Index(button)]; }
    // Whether the button went down since the last BeginFrame.
    bool WasPressedThisFrame(GamepadButton button) const {
        return _current.buttons[Index(button)] && !_previous.buttons[Index(button)];
    }
    // Whether the button went up since the last BeginFrame.
    bool WasReleasedThisFrame(GamepadButton button) const {
        return !_current.buttons[Index(button)] && _previous.buttons[Index(button)];
    }

    // InputDevice: layout name, control table, control reads and frame start.
    std::string_view Layout() const override { return "Gamepad"; }
    bool MatchesLayout(std::string_view layout) const override;
    std::span<const InputControlInfo> Controls() const override;
    glm::vec2 ReadControl(int id, bool previous) const override;
    void BeginFrame() override;
    // Sticks and triggers back to rest, every button up.
    void ReleaseAll() override;

private:
    static constexpr std::size_t ButtonCount = static_cast<std::size_t>(GamepadButton::Count);
    static std::size_t Index(GamepadButton button) { return static_cast<std::size_t>(button); }
    struct State {
        glm::vec2 leftStick{0.0f};
        glm::vec2 rightStick{0.0f};
        float leftTrigger = 0.0f;
        float rightTrigger = 0.0f;
        std::array<bool, ButtonCount> buttons{};
    };
    static glm::vec2 Dpad(const State& state);

    GamepadKind _kind;
    State _current;
    State _previous;
};

}  // namespace engine
