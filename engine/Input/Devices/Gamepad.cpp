/*
 * Keeps a pad's current and previous state and maps control names to integer ids that ReadControl
 * turns back into values. The setters write to _current and mark the device as changed when a
 * value differs; BeginFrame copies _current to _previous, so later writes stand out against the
 * frame before. The names come from one table for pads of every kind, in which several names may
 * share an id. Scalar controls are returned in x with y at 0.
 */
#include "engine/Input/Devices/Gamepad.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Input/InputText.h"

namespace engine {

namespace {

// Control ids: buttons first (by GamepadButton), then the analog controls.
constexpr int ButtonIds = static_cast<int>(GamepadButton::Count);
enum AnalogId {
    LeftStickId = ButtonIds, RightStickId, DpadId, LeftTriggerId, RightTriggerId,
    // Stick parts: stick id * 8 + part, clear of the ids above.
    StickPartBase = 64,
};
enum StickPart { PartX, PartY, PartUp, PartDown, PartLeft, PartRight };

// Gives each stick a block of eight ids: leftStick/up is 64 + 0 * 8 + 2 = 66, and the right stick
// starts at 72. ReadControl reverses this, so both must change together.
int StickPartId(int stickId, StickPart part) { return StickPartBase + (stickId - LeftStickId) * 8 + part; }

// Up, down, left and right are half axes that do not go below 0: a y of -0.7 reads as 0.7 for down
// and 0 for up. Part numbers 6 and 7 of a block name nothing and read as 0.
float StickPartValue(glm::vec2 stick, int part) {
    switch (part) {
        case PartX: return stick.x;
        case PartY: return stick.y;
        case PartUp: return std::max(stick.y, 0.0f);
        case PartDown: return std::max(-stick.y, 0.0f);
        case PartLeft: return std::max(-stick.x, 0.0f);
        case PartRight: return std::max(stick.x, 0.0f);
        default: return 0.0f;
    }
}

std::vector<InputControlInfo> BuildControls() {
    using T = InputControlType;
    const auto b = [](GamepadButton button) { return static_cast<int>(button); };
    // "buttonSouth", "a" and "cross" share one id, so a binding written with the names of one pad
    // also works on the other. The aliases carry no usages. The triggers are typed as buttons, yet
    // ReadControl returns their analog value.
    std::vector<InputControlInfo> controls = {
        {"buttonSouth", b(GamepadButton::South), T::Button, "PrimaryAction;Submit"},
        {"buttonEast", b(GamepadButton::East), T::Button, "Back;Cancel"},
        {"buttonWest", b(GamepadButton::West), T::Button, ""},
        {"buttonNorth", b(GamepadButton::North), T::Button, ""},
        {"leftShoulder", b(GamepadButton::LeftShoulder), T::Button, ""},
        {"rightShoulder", b(GamepadButton::RightShoulder), T::Button, ""},
        {"leftStickPress", b(GamepadButton::LeftStickPress), T::Button, ""},
        {"rightStickPress", b(GamepadButton::RightStickPress), T::Button, ""},
        {"start", b(GamepadButton::Start), T::Button, "Menu"},
        {"select", b(GamepadButton::Select), T::Button, ""},
        {"dpad/up", b(GamepadButton::DpadUp), T::Button, ""},
        {"dpad/down", b(GamepadButton::DpadDown), T::Button, ""},
        {"dpad/left", b(GamepadButton::DpadLeft), T::Button, ""},
        {"dpad/right", b(GamepadButton::DpadRight), T::Button, ""},
        {"a", b(GamepadButton::South), T::Button, ""},
        {"cross", b(GamepadButton::South), T::Button, ""},
        {"b", b(GamepadButton::East), T::Button, ""},
        {"circle", b(GamepadButton::East), T::Button, ""},
        {"x", b(GamepadButton::West), T::Button, ""},
        {"square", b(GamepadButton::West), T::Button, ""},
        {"y", b(GamepadButton::North), T::Button, ""},
        {"triangle", b(GamepadButton::North), T::Button, ""},
        {"dpad", DpadId, T::Vector2, ""},
        {"leftTrigger", LeftTriggerId, T::Button, ""},
        {"rightTrigger", RightTriggerId, T::Button, ""},
    };
    // Both sticks get the same parts, so a new part needs one line here, an entry in StickPart and
    // a case in StickPartValue.
    for (const auto& [stick, id] : {std::pair<const char*, int>{"leftStick", LeftStickId}, {"rightStick", RightStickId}}) {
        const std::string name = stick;
        controls.push_back({name, id, T::Vector2, ""});
        controls.push_back({name + "/x", StickPartId(id, PartX), T::Axis, ""});
        controls.push_back({name + "/y", StickPartId(id, PartY), T::Axis, ""});
        controls.push_back({name + "/up", StickPartId(id, PartUp), T::Axis, ""});
        controls.push_back({name + "/down", StickPartId(id, PartDown), T::Axis, ""});
        controls.push_back({name + "/left", StickPartId(id, PartLeft), T::Axis, ""});
        controls.push_back({name + "/right", StickPartId(id, PartRight), T::Axis, ""});
    }
    return controls;
}

}  // namespace

void Gamepad::SetLeftStick(glm::vec2 value) {
    // The comparison is exact: reporting the same position again does not mark the pad as changed,
    // but the smallest drift does. The value is stored as given, without a dead zone or clamp.
    if (value == _current.leftStick) return;
    _current.leftStick = value;
    MarkChanged();
}

void Gamepad::SetRightStick(glm::vec2 value) {
    if (value == _current.rightStick) return;
    _current.rightStick = value;
    MarkChanged();
}

void Gamepad::SetLeftTrigger(float value) {
    if (value == _current.leftTrigger) return;
    _current.leftTrigger = value;
    MarkChanged();
}

void Gamepad::SetRightTrigger(float value) {
    if (value == _current.rightTrigger) return;
    _current.rightTrigger = value;
    MarkChanged();
}

void Gamepad::SetButton(GamepadButton button, bool down) {
    // The range test has to come first, because the second test indexes the array; Count itself is
    // refused.
    if (button >= GamepadButton::Count || _current.buttons[Index(button)] == down) return;
    _current.buttons[Index(button)] = down;
    MarkChanged();
}

bool Gamepad::MatchesLayout(std::string_view layout) const {
    // The layouts known to the base class are tried first, then the one name that belongs to this
    // kind of pad. Other kinds have no extra name.
    if (InputDevice::MatchesLayout(layout)) return true;
    switch (_kind) {
        case GamepadKind::Xbox: return InputText::EqualsIgnoreCase(layout, "XInputController");
        case GamepadKind::PlayStation: return InputText::EqualsIgnoreCase(layout, "DualShockGamepad");
        default: return false;
    }
}

std::span<const InputControlInfo> Gamepad::Controls() const {
    // Built on the first call and shared by all pads, so the returned span stays valid until exit.
    static const std::vector<InputControlInfo> controls = BuildControls();
    return controls;
}

glm::vec2 Gamepad::Dpad(const State& state) {
    // Opposite directions cancel out: left and right together give x = 0. A diagonal is not
    // normalised, so up and right give (1, 1).
    const auto on = [&state](GamepadButton button) { return state.buttons[Index(button)] ? 1.0f : 0.0f; };
    return glm::vec2(on(GamepadButton::DpadRight) - on(GamepadButton::DpadLeft),
                     on(GamepadButton::DpadUp) - on(GamepadButton::DpadDown));
}

glm::vec2 Gamepad::ReadControl(int id, bool previous) const {
    const State& state = previous ? _previous : _current;
    // Button ids are the GamepadButton values and index the array directly.
    if (id >= 0 && id < ButtonIds) return glm::vec2(state.buttons[static_cast<std::size_t>(id)] ? 1.0f : 0.0f, 0.0f);
    switch (id) {
        case LeftStickId: return state.leftStick;
        case RightStickId: return state.rightStick;
        case DpadId: return Dpad(state);
        case LeftTriggerId: return glm::vec2(state.leftTrigger, 0.0f);
        case RightTriggerId: return glm::vec2(state.rightTrigger, 0.0f);
        default: break;
    }
    // Covers the two blocks of eight. For id 75 the offset is 11: 11 / 8 = 1 picks the right stick
    // and 11 % 8 = 3 the down part.
    if (id >= StickPartBase && id < StickPartBase + 16) {
        const int stick = (id - StickPartBase) / 8;
        return glm::vec2(StickPartValue(stick == 0 ? state.leftStick : state.rightStick, (id - StickPartBase) % 8), 0.0f);
    }
    return glm::vec2(0.0f);
}

// Goes through the setters, so a pad at rest is not marked as changed. _previous is left alone,
// which lets the releases show as changes until the next BeginFrame.
void Gamepad::ReleaseAll() {
    SetLeftStick(glm::vec2(0.0f));
    SetRightStick(glm::vec2(0.0f));
    SetLeftTrigger(0.0f);
    SetRightTrigger(0.0f);
    for (std::size_t i = 0; i < ButtonCount; ++i) SetButton(static_cast<GamepadButton>(i), false);
}

void Gamepad::BeginFrame() {
    InputDevice::BeginFrame();
    // Has to run before the frame's new input is written; run afterwards, it would make both
    // states equal and hide presses and releases.
    _previous = _current;
}

}  // namespace engine
