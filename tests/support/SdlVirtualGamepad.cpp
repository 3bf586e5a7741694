#include "tests/support/SdlVirtualGamepad.h"

#include <SDL.h>

namespace engine {

namespace {

// Maker and product ids the platform knows the families by.
struct ProductIds {
    Uint16 vendor;
    Uint16 product;
};

ProductIds IdsFor(GamepadKind kind) {
    switch (kind) {
        case GamepadKind::Xbox: return {0x045E, 0x028E};         // a wired 360 pad
        case GamepadKind::PlayStation: return {0x054C, 0x05C4};  // a DualShock 4
        default: return {0, 0};
    }
}

SDL_Joystick* AsJoystick(void* handle) { return static_cast<SDL_Joystick*>(handle); }

}  // namespace

SdlVirtualGamepad::SdlVirtualGamepad(GamepadKind kind) {
    // Pad events are held back while another window has focus, unless allowed.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        _error = std::string("cannot start game controller support: ") + SDL_GetError();
        return;
    }
    _subsystem = true;

    SDL_VirtualJoystickDesc desc;
    SDL_zero(desc);
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    // Every control present: axis and button i are the controller's axis and button i.
    desc.axis_mask = (1u << SDL_CONTROLLER_AXIS_MAX) - 1u;
    desc.button_mask = (1u << SDL_CONTROLLER_BUTTON_MAX) - 1u;
    const ProductIds ids = IdsFor(kind);
    desc.vendor_id = ids.vendor;
    desc.product_id = ids.product;
    desc.name = "Korvell virtual pad";

    _deviceIndex = SDL_JoystickAttachVirtualEx(&desc);
    if (_deviceIndex < 0) {
        _error = std::string("cannot attach a virtual pad: ") + SDL_GetError();
        return;
    }
    _joystick = SDL_JoystickOpen(_deviceIndex);
    if (!_joystick) {
        _error = std::string("cannot open the virtual pad: ") + SDL_GetError();
        SDL_JoystickDetachVirtual(_deviceIndex);
        return;
    }
    // Released triggers sit at the bottom of their range.
    SetAxis("lefttrigger", -32768);
    SetAxis("righttrigger", -32768);
}

SdlVirtualGamepad::~SdlVirtualGamepad() {
    if (_joystick) {
        const SDL_JoystickID instance = SDL_JoystickInstanceID(AsJoystick(_joystick));
        SDL_JoystickClose(AsJoystick(_joystick));
        // The index may have moved since attaching; find the pad by its instance.
        for (int i = 0; i < SDL_NumJoysticks(); ++i) {
            if (SDL_JoystickGetDeviceInstanceID(i) == instance) {
                SDL_JoystickDetachVirtual(i);
                break;
            }
        }
    }
    if (_subsystem) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool SdlVirtualGamepad::SetAxis(std::string_view name, int value) {
    if (!_joystick) return false;
    const SDL_GameControllerAxis axis = SDL_GameControllerGetAxisFromString(std::string(name).c_str());
    if (axis == SDL_CONTROLLER_AXIS_INVALID) return false;
    const Sint16 raw = static_cast<Sint16>(value < -32768 ? -32768 : value > 32767 ? 32767 : value);
    return SDL_JoystickSetVirtualAxis(AsJoystick(_joystick), axis, raw) == 0;
}

bool SdlVirtualGamepad::SetButton(std::string_view name, bool down) {
    if (!_joystick) return false;
    const SDL_GameControllerButton button = SDL_GameControllerGetButtonFromString(std::string(name).c_str());
    if (button == SDL_CONTROLLER_BUTTON_INVALID) return false;
    return SDL_JoystickSetVirtualButton(AsJoystick(_joystick), button, down ? SDL_PRESSED : SDL_RELEASED) == 0;
}

}  // namespace engine
