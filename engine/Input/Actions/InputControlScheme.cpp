/*
 * Tells whether a device fits a scheme: one matching entry is enough, and isOptional and isOR play
 * no part in it.
 */
#include "engine/Input/Actions/InputControlScheme.h"

#include <string_view>

#include "engine/Input/Devices/InputDevice.h"
#include "engine/Input/InputText.h"

namespace engine {

bool InputControlScheme::SupportsDevice(const InputDevice& device) const {
    for (const DeviceRequirement& requirement : devices) {
        std::string_view layout = InputText::Trim(requirement.devicePath);
        // The brackets may be left out: "<Mouse>" and "Mouse" both compare as Mouse.
        if (layout.starts_with('<') && layout.ends_with('>')) layout = layout.substr(1, layout.size() - 2);
        if (!layout.empty() && device.MatchesLayout(layout)) return true;
    }
    return false;
}

}  // namespace engine
