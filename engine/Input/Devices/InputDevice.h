#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/Input/Devices/InputControl.h"
#include "engine/Input/Devices/InputControlInfo.h"

namespace engine {

// One input device. A platform backend writes its state between InputDevices::BeginFrame and
// the update of the input actions; the actions read it through binding paths.
// Screen positions are pixels with the origin at the bottom left, y up.
class InputDevice {
public:
    InputDevice() = default;
    virtual ~InputDevice() = default;
    InputDevice(const InputDevice&) = delete;
    InputDevice& operator=(const InputDevice&) = delete;

    // Layout name used in binding paths, e.g. "Keyboard" for "<Keyboard>/w".
    virtual std::string_view Layout() const = 0;
    // Whether "<layout>" in a binding path names this device: its own layout or one it
    // derives from (a mouse is also a "Pointer"). Case is ignored.
    virtual bool MatchesLayout(std::string_view layout) const;
    // Every control of this device.
    virtual std::span<const InputControlInfo> Controls() const = 0;
    // Value of the control with this InputControlInfo::id, now or as it was at the last
    // BeginFrame (previous); scalars in x.
    virtual glm::vec2 ReadControl(int id, bool previous) const = 0;

    // Appends the controls matched by a path below the device ("leftStick/up", "touch*/press")
    // or by a usage in braces ("{Submit}").
    void FindControls(std::string_view controlPath, std::vector<InputControl>& out) const;

    // Whether the backend changed any state of this device since the last BeginFrame.
    bool ChangedThisFrame() const { return _changedThisFrame; }
    // Order of the device's last change among all devices; higher is more recent, 0 is never.
    std::uint64_t LastChangeStamp() const { return _lastChangeStamp; }

    // Starts a frame: current state becomes previous, per-frame amounts (deltas, scroll,
    // taps) return to zero and the changed flag clears.
    virtual void BeginFrame() { _changedThisFrame = false; }
    // Lets go of everything held and drops this frame's presses, as when something else takes
    // the input (an advertisement over the game): what is held again must be pressed again.
    virtual void ReleaseAll() = 0;

protected:
    // Records that the backend changed this device's state.
    void MarkChanged();

private:
    bool _changedThisFrame = false;
    std::uint64_t _lastChangeStamp = 0;
};

}  // namespace engine
