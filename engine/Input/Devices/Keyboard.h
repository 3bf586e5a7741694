#pragma once

#include <bitset>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "engine/Input/Devices/InputDevice.h"

namespace engine {

// Keys of the keyboard, by their place on a US layout.
enum class Key : std::uint8_t {
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    Space, Enter, Escape, Tab, Backspace,
    LeftShift, RightShift, LeftCtrl, RightCtrl, LeftAlt, RightAlt,
    UpArrow, DownArrow, LeftArrow, RightArrow,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Count,  // number of keys, not a key
};

// The keyboard: one button per key. Binding paths name keys as "<Keyboard>/w",
// "<Keyboard>/space", "<Keyboard>/leftShift", "<Keyboard>/upArrow", "<Keyboard>/1".
class Keyboard : public InputDevice {
public:
    // The key a binding path names ("w", "escape", "leftShift"; case ignored), if any.
    static std::optional<Key> KeyFromName(std::string_view name);
    // The binding-path name of a key, e.g. "leftShift".
    static std::string_view KeyName(Key key);

    // Backend: the key went down (true) or up (false).
    void SetKey(Key key, bool down);
    // Backend: as SetKey by binding-path name; throws std::invalid_argument for an unknown name.
    void SetKey(std::string_view name, bool down);

    // Whether the key is down now.
    bool IsPressed(Key key) const { return _current[Index(key)]; }
    // Whether the key is down now, by name; false for an unknown name.
    bool IsPressed(std::string_view name) const;
    // Whether the key went down since the last BeginFrame, also when it is up again: a quick
    // tap can start and end between two frames.
    bool WasPressedThisFrame(Key key) const { return _wentDown[Index(key)]; }
    // Whether the key went up since the last BeginFrame.
    bool WasReleasedThisFrame(Key key) const { return _wentUp[Index(key)]; }

    // InputDevice: layout name, control table, control reads and frame start.
    std::string_view Layout() const override { return "Keyboard"; }
    std::span<const InputControlInfo> Controls() const override;
    glm::vec2 ReadControl(int id, bool previous) const override;
    void BeginFrame() override;
    void ReleaseAll() override;

private:
    static constexpr std::size_t KeyCount = static_cast<std::size_t>(Key::Count);
    static std::size_t Index(Key key) { return static_cast<std::size_t>(key); }

    std::bitset<KeyCount> _current;
    std::bitset<KeyCount> _previous;
    std::bitset<KeyCount> _wentDown;
    std::bitset<KeyCount> _wentUp;
};

}  // namespace engine
