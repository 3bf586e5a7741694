#pragma once

#include <string>
#include <string_view>

#include "engine/Input/Devices/Gamepad.h"

namespace engine {

// A game controller that exists only in software, attached to the platform's controller
// support; its axes and buttons reach the game as a real pad's would (tests, demos). It
// starts the controller support itself and lets pad events through without window focus.
class SdlVirtualGamepad {
public:
    // Attaches a pad of the family (Xbox and PlayStation carry those makers' product ids);
    // see Attached and Error.
    explicit SdlVirtualGamepad(GamepadKind kind = GamepadKind::Generic);
    // Detaches the pad; the platform reports it removed.
    ~SdlVirtualGamepad();
    SdlVirtualGamepad(const SdlVirtualGamepad&) = delete;
    SdlVirtualGamepad& operator=(const SdlVirtualGamepad&) = delete;

    // Whether the pad is attached.
    bool Attached() const { return _joystick != nullptr; }
    // Why the pad could not be attached; empty when it is.
    const std::string& Error() const { return _error; }

    // Sets an axis by the platform's controller axis name ("leftx", "lefty", "rightx",
    // "righty", "lefttrigger", "righttrigger") to a raw value (-32768..32767; sticks y down,
    // triggers released at -32768). False for an unknown name.
    bool SetAxis(std::string_view name, int value);
    // Sets a button by the platform's controller button name ("a", "b", "x", "y", "start",
    // "back", "leftshoulder", "dpup"...). False for an unknown name.
    bool SetButton(std::string_view name, bool down);

private:
    void* _joystick = nullptr;
    int _deviceIndex = -1;
    bool _subsystem = false;
    std::string _error;
};

}  // namespace engine
