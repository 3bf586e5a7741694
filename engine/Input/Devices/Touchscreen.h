#pragma once

#include <array>
#include <span>

#include "engine/Input/Devices/InputDevice.h"
#include "engine/Input/Devices/Touch.h"

namespace engine {

// The touchscreen, also a "Pointer" in binding paths. Fingers occupy slots "touch0" to
// "touch9": a new finger takes the lowest free slot and keeps it until it lifts. Each slot
// has "position", "delta", "press" and "tap"; "primaryTouch" is slot 0, and the pointer
// controls "position", "delta" and "press" follow it too.
class Touchscreen : public InputDevice {
public:
    // Number of slots.
    static constexpr int MaxTouches = 10;

    // Longest touch that still counts as a tap (s). Default: 0.2
    float tapTime = 0.2f;
    // Farthest a tap may drift from where it began (pixels). Default: 5
    float tapRadius = 5.0f;

    // Backend: a finger went down at a position; time on the backend's clock (s).
    // Ignored when every slot is taken or the id is already down.
    void TouchDown(int touchId, glm::vec2 position, double time);
    // Backend: a finger moved; its delta accumulates over the frame.
    void TouchMove(int touchId, glm::vec2 position);
    // Backend: a finger lifted at a position; time on the backend's clock (s).
    void TouchUp(int touchId, glm::vec2 position, double time);
    // Backend: the system took a touch away.
    void TouchCancel(int touchId);

    // The touch in a slot (0 to MaxTouches - 1); a free slot has phase None.
    const Touch& TouchAt(int slot) const { return _touches[static_cast<std::size_t>(slot)]; }
    // The touch in slot 0.
    const Touch& PrimaryTouch() const { return _touches[0]; }
    // Number of fingers down.
    int TouchCount() const;

    // InputDevice: layout name, control table, control reads and frame start.
    std::string_view Layout() const override { return "Touchscreen"; }
    bool MatchesLayout(std::string_view layout) const override;
    std::span<const InputControlInfo> Controls() const override;
    glm::vec2 ReadControl(int id, bool previous) const override;
    void BeginFrame() override;
    // Cancels every touch in progress.
    void ReleaseAll() override;

private:
    Touch* FindActive(int touchId);

    std::array<Touch, MaxTouches> _touches{};
    std::array<Touch, MaxTouches> _previous{};
};

}  // namespace engine
