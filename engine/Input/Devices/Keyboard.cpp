/*
 * Keeps key state in bitsets indexed by Key; the same order serves the names and the control ids.
 * SetKey updates the current bits and records each edge, and BeginFrame copies current to previous
 * before clearing the edges. A tap that starts and ends within one frame therefore leaves no trace
 * in ReadControl but sets both edge bits.
 */
#include "engine/Input/Devices/Keyboard.h"

#include <array>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Input/InputText.h"

namespace engine {

namespace {

// Binding-path names, in the order of Key.
constexpr std::array<std::string_view, static_cast<std::size_t>(Key::Count)> keyNames = {
    "a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m", "n", "o", "p", "q", "r", "s", "t",
    "u", "v", "w", "x", "y", "z",
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
    "space", "enter", "escape", "tab", "backspace",
    "leftShift", "rightShift", "leftCtrl", "rightCtrl", "leftAlt", "rightAlt",
    "upArrow", "downArrow", "leftArrow", "rightArrow",
    "f1", "f2", "f3", "f4", "f5", "f6", "f7", "f8", "f9", "f10", "f11", "f12",
};

// The loop index becomes the control id, which lets ReadControl use an id directly as a bit index.
std::vector<InputControlInfo> BuildControls() {
    std::vector<InputControlInfo> controls;
    for (std::size_t i = 0; i < keyNames.size(); ++i) {
        std::string usages;
        if (static_cast<Key>(i) == Key::Enter) usages = "Submit";
        if (static_cast<Key>(i) == Key::Escape) usages = "Back;Cancel";
        controls.push_back({std::string(keyNames[i]), static_cast<int>(i), InputControlType::Button, usages});
    }
    return controls;
}

}  // namespace

std::optional<Key> Keyboard::KeyFromName(std::string_view name) {
    for (std::size_t i = 0; i < keyNames.size(); ++i)
        if (InputText::EqualsIgnoreCase(keyNames[i], name)) return static_cast<Key>(i);
    return std::nullopt;
}

std::string_view Keyboard::KeyName(Key key) { return key < Key::Count ? keyNames[Index(key)] : std::string_view{}; }

void Keyboard::SetKey(Key key, bool down) {
    // A repeated down for a held key stops here, so it neither records another press nor advances
    // the change stamp.
    if (key >= Key::Count || _current[Index(key)] == down) return;
    _current[Index(key)] = down;
    (down ? _wentDown : _wentUp)[Index(key)] = true;
    MarkChanged();
}

void Keyboard::SetKey(std::string_view name, bool down) {
    const std::optional<Key> key = KeyFromName(name);
    if (!key) throw std::invalid_argument("unknown key \"" + std::string(name) + "\"");
    SetKey(*key, down);
}

bool Keyboard::IsPressed(std::string_view name) const {
    const std::optional<Key> key = KeyFromName(name);
    return key && IsPressed(*key);
}

std::span<const InputControlInfo> Keyboard::Controls() const {
    // Built on the first call and then shared by all keyboards; resolved InputControls point into
    // this vector, so its entries must not move or change.
    static const std::vector<InputControlInfo> controls = BuildControls();
    return controls;
}

glm::vec2 Keyboard::ReadControl(int id, bool previous) const {
    if (id < 0 || id >= static_cast<int>(KeyCount)) return glm::vec2(0.0f);
    const std::bitset<KeyCount>& keys = previous ? _previous : _current;
    return glm::vec2(keys[static_cast<std::size_t>(id)] ? 1.0f : 0.0f, 0.0f);
}

void Keyboard::ReleaseAll() {
    // Going through SetKey makes each held key record a release and mark the device changed; keys
    // already up are left as they are.
    for (std::size_t i = 0; i < KeyCount; ++i) SetKey(static_cast<Key>(i), false);
    // Drops presses made earlier this frame, while _wentUp stays so the releases can be seen until
    // the next BeginFrame.
    _wentDown.reset();
}

void Keyboard::BeginFrame() {
    InputDevice::BeginFrame();
    _previous = _current;
    _wentDown.reset();
    _wentUp.reset();
}

}  // namespace engine
