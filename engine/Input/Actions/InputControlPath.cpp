/*
 * Splits binding paths into a layout and a control, tests them against built-in prototype devices,
 * and resolves them against real ones. Check and Resolve share LayoutMatches and FindControls, so
 * a path is judged by the same lookup that later binds it. Parse looks at the shape of the text
 * alone; whether the names mean anything is left to Check.
 */
#include "engine/Input/Actions/InputControlPath.h"

#include <array>

#include "engine/Input/Devices/Gamepad.h"
#include "engine/Input/Devices/InputDevice.h"
#include "engine/Input/InputText.h"
#include "engine/Input/Devices/Keyboard.h"
#include "engine/Input/Devices/Mouse.h"
#include "engine/Input/Devices/Touchscreen.h"

namespace engine {

namespace {

// Layouts the platform knows that no device of this engine provides.
constexpr std::array<std::string_view, 7> absentLayouts = {
    "Joystick", "Pen", "XRController", "XRHMD", "TrackedDevice", "Accelerometer", "Gyroscope",
};

// One device of each class, to check paths against before any real device exists.
std::span<const InputDevice* const> Prototypes() {
    // Built on the first call and kept until exit, so the returned pointers stay valid. Both pad
    // kinds are needed because each adds a layout name of its own, such as "DualShockGamepad" for
    // the PlayStation pad.
    static const Keyboard keyboard;
    static const Mouse mouse;
    static const Gamepad xbox(GamepadKind::Xbox);
    static const Gamepad playStation(GamepadKind::PlayStation);
    static const Touchscreen touchscreen;
    static const std::array<const InputDevice*, 5> prototypes = {&keyboard, &mouse, &xbox, &playStation, &touchscreen};
    return prototypes;
}

bool LayoutMatches(std::string_view layout, const InputDevice& device) {
    return layout == "*" || device.MatchesLayout(layout);
}

}  // namespace

std::optional<InputControlPath> InputControlPath::Parse(std::string_view path) {
    path = InputText::Trim(path);
    InputControlPath result;
    std::size_t rest = 0;
    if (path.starts_with("*/")) {
        result.layout = "*";
        rest = 2;
    } else if (path.starts_with('<')) {
        const std::size_t close = path.find('>');
        // A close of 1 is the empty layout "<>". For "<Gamepad>/a" close is 8, the layout is the 7
        // characters from index 1, and the control starts at index 10.
        if (close == std::string_view::npos || close == 1 || close + 1 >= path.size() || path[close + 1] != '/')
            return std::nullopt;
        result.layout = std::string(path.substr(1, close - 1));
        rest = close + 2;
    } else {
        return std::nullopt;
    }
    result.control = std::string(path.substr(rest));
    if (result.control.empty() || result.control.back() == '/') return std::nullopt;
    return result;
}

std::string InputControlPath::Check(std::string_view path) {
    const std::optional<InputControlPath> parsed = Parse(path);
    if (!parsed) return "malformed path (expected \"<Device>/control\" or \"*/control\")";
    bool layoutKnown = parsed->layout == "*";
    bool controlFound = false;
    std::vector<InputControl> found;
    for (const InputDevice* device : Prototypes()) {
        if (!LayoutMatches(parsed->layout, *device)) continue;
        layoutKnown = true;
        device->FindControls(parsed->control, found);
        controlFound = controlFound || !found.empty();
    }
    if (!layoutKnown) {
        // The control is not looked at for these layouts, since no prototype could confirm it.
        for (std::string_view absent : absentLayouts)
            if (InputText::EqualsIgnoreCase(absent, parsed->layout)) return {};
        return "unknown device layout \"<" + parsed->layout + ">\"";
    }
    // Parse has refused an empty control, so front() has a character to read. A usage, or a
    // control under "*", passes even when no prototype has it.
    const bool byUsage = parsed->control.front() == '{';
    if (!controlFound && !byUsage && parsed->layout != "*")
        return "unknown control \"" + parsed->control + "\" on <" + parsed->layout + ">";
    return {};
}

void InputControlPath::Resolve(std::span<const InputDevice* const> devices, std::vector<InputControl>& out) const {
    // Null entries are skipped and out is not cleared, so two matching pads both contribute their
    // controls.
    for (const InputDevice* device : devices)
        if (device && LayoutMatches(layout, *device)) device->FindControls(control, out);
}

}  // namespace engine
