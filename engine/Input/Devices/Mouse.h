#pragma once

#include <array>
#include <cstddef>
#include <span>

#include "engine/Input/Devices/InputDevice.h"

namespace engine {

// Buttons of the mouse.
enum class MouseButton { Left, Right, Middle };

// The mouse, also a "Pointer" in binding paths. Controls: "position", "delta", "scroll",
// "leftButton", "rightButton", "middleButton" and "press" (the left button).
class Mouse : public InputDevice {
public:
    // Backend: the pointer is now at this screen position (pixels, origin bottom left, y up).
    // Does not touch the delta: locked pointers move without moving.
    void SetPosition(glm::vec2 position);
    // Backend: adds relative motion to this frame's delta (pixels, y up).
    void AddDelta(glm::vec2 delta);
    // Backend: adds wheel motion to this frame's scroll (y up is away from the user).
    void AddScroll(glm::vec2 scroll);
    // Backend: a button went down (true) or up (false).
    void SetButton(MouseButton button, bool down);

    // Pointer position (pixels, origin bottom left).
    glm::vec2 Position() const { return _current.position; }
    // Motion since the last BeginFrame (pixels).
    glm::vec2 Delta() const { return _current.delta; }
    // Wheel motion since the last BeginFrame.
    glm::vec2 Scroll() const { return _current.scroll; }
    // Whether the button is down now.
    bool IsPressed(MouseButton button) const { return _current.buttons[Index(button)]; }
    // Whether the button went down since the last BeginFrame, also when it is up again: a quick
    // click can start and end between two frames.
    bool WasPressedThisFrame(MouseButton button) const { return _wentDown[Index(button)]; }
    // Whether the button went up since the last BeginFrame.
    bool WasReleasedThisFrame(MouseButton button) const { return _wentUp[Index(button)]; }

    // InputDevice: layout name, control table, control reads and frame start.
    std::string_view Layout() const override { return "Mouse"; }
    bool MatchesLayout(std::string_view layout) const override;
    std::span<const InputControlInfo> Controls() const override;
    glm::vec2 ReadControl(int id, bool previous) const override;
    void BeginFrame() override;
    // Lets go of the buttons and drops this frame's presses, motion and wheel; the pointer stays where it is.
    void ReleaseAll() override;

private:
    struct State {
        glm::vec2 position{0.0f};
        glm::vec2 delta{0.0f};
        glm::vec2 scroll{0.0f};
        std::array<bool, 3> buttons{};
    };
    static std::size_t Index(MouseButton button) { return static_cast<std::size_t>(button); }

    State _current;
    State _previous;
    std::array<bool, 3> _wentDown{};
    std::array<bool, 3> _wentUp{};
};

}  // namespace engine
