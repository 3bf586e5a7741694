/*
 * Collects pointer position, motion, wheel and button state between frames. The setters write the
 * current state and mark the device changed only when something differs. BeginFrame snapshots that
 * state and zeroes the per-frame amounts, while position and held buttons carry over; ReadControl
 * serves either snapshot by id.
 */
#include "engine/Input/Devices/Mouse.h"

#include <vector>

#include "engine/Input/InputText.h"

namespace engine {

namespace {

enum ControlId { PositionId, DeltaId, ScrollId, LeftId, RightId, MiddleId };

}  // namespace

void Mouse::SetPosition(glm::vec2 position) {
    if (position == _current.position) return;
    _current.position = position;
    MarkChanged();
}

void Mouse::AddDelta(glm::vec2 delta) {
    // Zero motion must not count as use, or an idle mouse would become the last used device.
    if (delta == glm::vec2(0.0f)) return;
    // Several events in one frame add up: (3, 0) and then (2, -1) give (5, -1).
    _current.delta += delta;
    MarkChanged();
}

void Mouse::AddScroll(glm::vec2 scroll) {
    if (scroll == glm::vec2(0.0f)) return;
    _current.scroll += scroll;
    MarkChanged();
}

void Mouse::SetButton(MouseButton button, bool down) {
    if (_current.buttons[Index(button)] == down) return;
    _current.buttons[Index(button)] = down;
    (down ? _wentDown : _wentUp)[Index(button)] = true;
    MarkChanged();
}

bool Mouse::MatchesLayout(std::string_view layout) const {
    return InputDevice::MatchesLayout(layout) || InputText::EqualsIgnoreCase(layout, "Pointer");
}

std::span<const InputControlInfo> Mouse::Controls() const {
    // "press" shares LeftId with "leftButton", so a pattern matching both yields one control in
    // FindControls, the earlier entry.
    static const std::vector<InputControlInfo> controls = {
        {"position", PositionId, InputControlType::Vector2, "Point"},
        {"delta", DeltaId, InputControlType::Vector2, ""},
        {"scroll", ScrollId, InputControlType::Vector2, ""},
        {"leftButton", LeftId, InputControlType::Button, "PrimaryAction"},
        {"rightButton", RightId, InputControlType::Button, "SecondaryAction"},
        {"middleButton", MiddleId, InputControlType::Button, ""},
        {"press", LeftId, InputControlType::Button, ""},
    };
    return controls;
}

glm::vec2 Mouse::ReadControl(int id, bool previous) const {
    const State& state = previous ? _previous : _current;
    const auto button = [&state](MouseButton b) { return glm::vec2(state.buttons[Index(b)] ? 1.0f : 0.0f, 0.0f); };
    switch (id) {
        case PositionId: return state.position;
        case DeltaId: return state.delta;
        case ScrollId: return state.scroll;
        case LeftId: return button(MouseButton::Left);
        case RightId: return button(MouseButton::Right);
        case MiddleId: return button(MouseButton::Middle);
        default: return glm::vec2(0.0f);
    }
}

void Mouse::ReleaseAll() {
    for (MouseButton button : {MouseButton::Left, MouseButton::Right, MouseButton::Middle}) SetButton(button, false);
    // Runs after the loop and clears only presses; releases recorded by SetButton remain visible
    // this frame.
    _wentDown = {};
    _current.delta = glm::vec2(0.0f);
    _current.scroll = glm::vec2(0.0f);
}

void Mouse::BeginFrame() {
    InputDevice::BeginFrame();
    // Has to precede the zeroing below, so that a previous read of delta or scroll returns the
    // finished frame's total.
    _previous = _current;
    _wentDown = {};
    _wentUp = {};
    _current.delta = glm::vec2(0.0f);
    _current.scroll = glm::vec2(0.0f);
}

}  // namespace engine
