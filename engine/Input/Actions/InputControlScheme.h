#pragma once

#include <string>
#include <vector>

namespace engine {

class InputDevice;

// A control scheme: a named binding group and the devices it is meant for.
struct InputControlScheme {
    // One device entry of a scheme.
    struct DeviceRequirement {
        std::string devicePath;   // device layout in angle brackets, e.g. "<Keyboard>"
        bool isOptional = false;  // whether the scheme works without it
        bool isOR = false;        // whether it is an alternative to the entry before it
    };

    std::string name;                        // scheme name, e.g. "KeyboardMouse"
    std::string bindingGroup;                // the group its bindings carry; a mask for action maps
    std::vector<DeviceRequirement> devices;  // devices of the scheme, in table order

    // Whether a device is one of the scheme's devices, e.g. to pick the scheme of the last
    // used device.
    bool SupportsDevice(const InputDevice& device) const;
};

}  // namespace engine
