/*
 * Answers stateless input queries by looking up the current engine's devices on every call, so
 * nothing is cached between engines. Mouse queries ask the mouse first and, for button 0 on mobile
 * platforms, then scan the touch slots by phase. Down and up answers depend on the devices'
 * per-frame state, so they hold until the next input step.
 */
#include "engine/Input/Input.h"

#include <optional>

#include "engine/Core/Engine.h"
#include "engine/Input/InputSystem.h"
#include "engine/Platform/Platform.h"

namespace engine::Input {

namespace {

// Null when there is no current engine or it has no InputSystem; callers turn that into false or
// zero.
const InputDevices* Devices() {
    Engine* engine = Engine::TryCurrent();
    if (!engine) return nullptr;
    const InputSystem* system = engine->GetSystem<InputSystem>();
    return system ? &system->Devices() : nullptr;
}

// Any other index, negative ones included, gives no button, and the callers then answer false.
std::optional<MouseButton> ButtonFromIndex(int button) {
    switch (button) {
        case 0: return MouseButton::Left;
        case 1: return MouseButton::Right;
        case 2: return MouseButton::Middle;
        default: return std::nullopt;
    }
}

// Whether a finger on the touchscreen is in one of the phases, for button 0 on touch screens.
bool AnyTouch(const InputDevices& devices, bool (*inPhase)(const Touch&)) {
    // Elsewhere fingers never count as the mouse button, even if the touchscreen has touches;
    // TouchCount below has no such limit.
    if (!Platform::IsMobile()) return false;
    for (int slot = 0; slot < Touchscreen::MaxTouches; ++slot)
        if (inPhase(devices.touchscreen.TouchAt(slot))) return true;
    return false;
}

}  // namespace

bool GetKey(Key key) {
    const InputDevices* devices = Devices();
    return devices && devices->keyboard.IsPressed(key);
}

bool GetKeyDown(Key key) {
    const InputDevices* devices = Devices();
    return devices && devices->keyboard.WasPressedThisFrame(key);
}

bool GetKeyUp(Key key) {
    const InputDevices* devices = Devices();
    return devices && devices->keyboard.WasReleasedThisFrame(key);
}

bool GetMouseButton(int button) {
    const InputDevices* devices = Devices();
    const std::optional<MouseButton> which = ButtonFromIndex(button);
    if (!devices || !which) return false;
    if (devices->mouse.IsPressed(*which)) return true;
    // The lambda captures nothing, which is what lets it convert to the plain function pointer
    // AnyTouch takes.
    return button == 0 && AnyTouch(*devices, [](const Touch& t) { return t.IsInProgress(); });
}

bool GetMouseButtonDown(int button) {
    const InputDevices* devices = Devices();
    const std::optional<MouseButton> which = ButtonFromIndex(button);
    if (!devices || !which) return false;
    if (devices->mouse.WasPressedThisFrame(*which)) return true;
    return button == 0 && AnyTouch(*devices, [](const Touch& t) { return t.phase == TouchPhase::Began; });
}

bool GetMouseButtonUp(int button) {
    const InputDevices* devices = Devices();
    const std::optional<MouseButton> which = ButtonFromIndex(button);
    if (!devices || !which) return false;
    if (devices->mouse.WasReleasedThisFrame(*which)) return true;
    // Finished touches keep their slot until the next BeginFrame, so this reads true for the rest
    // of the frame in which the finger went.
    return button == 0 && AnyTouch(*devices, [](const Touch& t) {
               return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
           });
}

glm::vec2 MousePosition() {
    const InputDevices* devices = Devices();
    if (!devices) return glm::vec2(0.0f);
    // Takes the lowest slot in progress: if slot 0 has lifted while slot 1 is still down, slot 1
    // gives the position. With no finger down the mouse position is used.
    if (Platform::IsMobile()) {
        for (int slot = 0; slot < Touchscreen::MaxTouches; ++slot)
            if (devices->touchscreen.TouchAt(slot).IsInProgress()) return devices->touchscreen.TouchAt(slot).position;
    }
    return devices->mouse.Position();
}

int TouchCount() {
    const InputDevices* devices = Devices();
    return devices ? devices->touchscreen.TouchCount() : 0;
}

}  // namespace engine::Input
