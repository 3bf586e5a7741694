/*
 * Forwards reads of a resolved control to its device by control id; a missing device or info reads
 * as zero.
 */
#include "engine/Input/Devices/InputControl.h"

#include "engine/Input/Devices/InputDevice.h"

namespace engine {

glm::vec2 InputControl::ReadValue() const {
    if (!device || !info) return glm::vec2(0.0f);
    return device->ReadControl(info->id, false);
}

glm::vec2 InputControl::ReadPreviousValue() const {
    if (!device || !info) return glm::vec2(0.0f);
    return device->ReadControl(info->id, true);
}

}  // namespace engine
