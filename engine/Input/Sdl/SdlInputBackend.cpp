/*
 * Turns SDL events into changes of the input devices in two stages. Queue collects the input
 * events the pump delivers, and Apply later replays them in arrival order, once per frame, through
 * the handler for each kind. On the way, window coordinates become screen pixels with y up, and
 * platform ids become touch ids and gamepads. The state that spans frames is the finger map, the
 * open pads and whether the mouse is holding down a simulated finger.
 */
#include "engine/Input/Sdl/SdlInputBackend.h"

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <SDL.h>

#include "engine/Input/Devices/InputDevices.h"
#include "engine/Input/Sdl/SdlKeyMap.h"
#include "engine/Log/Log.h"
#include "engine/Platform/Cursor.h"
#include "engine/Platform/Platform.h"
#include "engine/Platform/Screen.h"
#include "engine/Platform/Sdl/SdlEventPump.h"
#include "engine/Platform/Sdl/SdlLibrary.h"

namespace engine {

namespace {

// One open game controller and the gamepad it drives.
struct OpenPad {
    // Opened in PadAdded and closed exactly once, by PadRemoved or CloseAll.
    SDL_GameController* controller = nullptr;
    // Stays with the pad while it is connected, unlike the device index, so later events are
    // matched by it.
    SDL_JoystickID instance = -1;
    // Belongs to the devices, not to this struct; it has to stay at the same address until
    // PadRemoved hands it back.
    Gamepad* gamepad = nullptr;
};

// Types not listed, including ones SDL cannot identify, count as Generic.
GamepadKind KindOf(SDL_GameController* controller) {
    switch (Sdl().GameControllerGetType(controller)) {
        case SDL_CONTROLLER_TYPE_XBOX360:
        case SDL_CONTROLLER_TYPE_XBOXONE: return GamepadKind::Xbox;
        case SDL_CONTROLLER_TYPE_PS3:
        case SDL_CONTROLLER_TYPE_PS4:
        case SDL_CONTROLLER_TYPE_PS5: return GamepadKind::PlayStation;
        default: return GamepadKind::Generic;
    }
}

std::optional<GamepadButton> ButtonOf(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A: return GamepadButton::South;
        case SDL_CONTROLLER_BUTTON_B: return GamepadButton::East;
        case SDL_CONTROLLER_BUTTON_X: return GamepadButton::West;
        case SDL_CONTROLLER_BUTTON_Y: return GamepadButton::North;
        case SDL_CONTROLLER_BUTTON_BACK: return GamepadButton::Select;
        case SDL_CONTROLLER_BUTTON_START: return GamepadButton::Start;
        case SDL_CONTROLLER_BUTTON_LEFTSTICK: return GamepadButton::LeftStickPress;
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return GamepadButton::RightStickPress;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return GamepadButton::LeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return GamepadButton::RightShoulder;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return GamepadButton::DpadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return GamepadButton::DpadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return GamepadButton::DpadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return GamepadButton::DpadRight;
        default: return std::nullopt;  // guide, paddles, touchpad: no control here
    }
}

std::optional<MouseButton> MouseButtonOf(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT: return MouseButton::Left;
        case SDL_BUTTON_RIGHT: return MouseButton::Right;
        case SDL_BUTTON_MIDDLE: return MouseButton::Middle;
        default: return std::nullopt;
    }
}

// An axis reading as -1..1; the platform's range is one step longer below zero.
float Normalised(Sint16 value) { return std::max(-1.0f, static_cast<float>(value) / 32767.0f); }

// Keeps the queue to what Handle acts on. An event type has to be listed both here and in Handle's
// switch; in Handle alone it would never arrive.
bool IsInputEvent(Uint32 type) {
    switch (type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
        case SDL_MOUSEMOTION:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEWHEEL:
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
        case SDL_CONTROLLERDEVICEADDED:
        case SDL_CONTROLLERDEVICEREMOVED:
        case SDL_CONTROLLERAXISMOTION:
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: return true;
        default: return false;
    }
}

}  // namespace

struct SdlInputBackend::Impl {
    // Whether the controller subsystem started. It gates opening pads, and the destructor shuts
    // the subsystem down only if this is true.
    bool controllers = false;
    // Events waiting for the next Apply, oldest first.
    std::vector<SDL_Event> queue;
    std::vector<OpenPad> pads;
    // Platform finger (device, finger) to our touch id.
    std::map<std::pair<SDL_TouchID, SDL_FingerID>, int> fingers;
    // Counts up and is not reused after a lift, so a new finger cannot be confused with an earlier
    // one.
    int nextFingerId = 1;  // 0 is the mouse acting as a finger
    // Whether the mouse has put touch 0 down and not yet lifted it; remembered across frames.
    bool mouseTouchDown = false;

    void Handle(const SDL_Event& event, InputDevices& devices, bool mouseActsAsTouch);
    void Key(const SDL_KeyboardEvent& key, InputDevices& devices);
    void Motion(const SDL_MouseMotionEvent& motion, InputDevices& devices, bool mouseActsAsTouch);
    void Button(const SDL_MouseButtonEvent& button, InputDevices& devices, bool mouseActsAsTouch);
    void Wheel(const SDL_MouseWheelEvent& wheel, InputDevices& devices);
    void Finger(const SDL_TouchFingerEvent& finger, InputDevices& devices);
    void PadAdded(int deviceIndex, InputDevices& devices);
    void PadRemoved(SDL_JoystickID instance, InputDevices& devices);
    void PadAxis(const SDL_ControllerAxisEvent& axis);
    void PadButton(const SDL_ControllerButtonEvent& button);
    Gamepad* FindPad(SDL_JoystickID instance);
    void CloseAll();
};

namespace {

// Drawable pixels per window unit of the event's window (high-DPI); 1 without a window.
float PixelScale(Uint32 windowId) {
    // The window lookup needs the video subsystem, which may not be running, for instance when
    // events are fed in by hand.
    if (!Sdl().WasInit(SDL_INIT_VIDEO)) return 1.0f;
    SDL_Window* window = Sdl().GetWindowFromID(windowId);
    if (!window) return 1.0f;
    int width = 0, height = 0;
    Sdl().GetWindowSize(window, &width, &height);
    // A 1440-unit window with 2880 drawable pixels gives 2. The width's ratio serves both axes,
    // and a zero width falls back to 1 rather than dividing by zero.
    return width > 0 ? static_cast<float>(Screen::Width()) / static_cast<float>(width) : 1.0f;
}

// A window point (y down) as a screen point (pixels, y up).
glm::vec2 ToScreen(float x, float y, float scale) {
    // Scales before flipping, because the screen height is already in pixels: y 100 at scale 2 on
    // a screen 1800 high becomes 1600.
    return {x * scale, static_cast<float>(Screen::Height()) - y * scale};
}

// SDL stamps events in milliseconds, while tapTime is in seconds. Down and up times share this
// clock, so their difference is the touch's length.
double Seconds(Uint32 timestampMs) { return static_cast<double>(timestampMs) / 1000.0; }

}  // namespace

// SDL reports success as 0. A failure is only logged: keyboard, mouse and touch keep working, and
// PadAdded then ignores controllers.
SdlInputBackend::SdlInputBackend() : mouseActsAsTouch(Platform::IsMobile()), _impl(std::make_unique<Impl>()) {
    _impl->controllers = Sdl().InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!_impl->controllers)
        Log::Warning(std::string("game controllers are unavailable: ") + Sdl().GetError());
}

SdlInputBackend::~SdlInputBackend() {
    // Controllers are closed while their subsystem is still running, so this must come before
    // QuitSubSystem.
    _impl->CloseAll();
    if (_impl->controllers) Sdl().QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlInputBackend::ListenTo(SdlEventPump& pump) {
    // The listener holds a bare pointer to this backend, so the backend must stay alive for as
    // long as the pump may deliver events.
    pump.AddListener([this](const SDL_Event& event) { Queue(event); });
}

void SdlInputBackend::Queue(const SDL_Event& event) {
    // Stores a copy because the pump's event is only lent for the call. The kinds let through
    // carry plain values, so the copy stays usable until Apply.
    if (IsInputEvent(event.type)) _impl->queue.push_back(event);
}

void SdlInputBackend::Apply(InputDevices& devices) {
    // Empties the queue before handling anything, so each event is applied once and anything
    // queued meanwhile waits for the next frame.
    const std::vector<SDL_Event> events = std::exchange(_impl->queue, {});
    for (const SDL_Event& event : events) _impl->Handle(event, devices, mouseActsAsTouch);
}

bool SdlInputBackend::GamepadsAvailable() const { return _impl->controllers; }

int SdlInputBackend::OpenGamepadCount() const { return static_cast<int>(_impl->pads.size()); }

void SdlInputBackend::Impl::Handle(const SDL_Event& event, InputDevices& devices, bool mouseActsAsTouch) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: Key(event.key, devices); break;
        case SDL_MOUSEMOTION: Motion(event.motion, devices, mouseActsAsTouch); break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: Button(event.button, devices, mouseActsAsTouch); break;
        case SDL_MOUSEWHEEL: Wheel(event.wheel, devices); break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: Finger(event.tfinger, devices); break;
        // For an added pad, "which" is a device index; for a removed one it is the instance id.
        // The two numbers are not interchangeable.
        case SDL_CONTROLLERDEVICEADDED: PadAdded(event.cdevice.which, devices); break;
        case SDL_CONTROLLERDEVICEREMOVED: PadRemoved(event.cdevice.which, devices); break;
        case SDL_CONTROLLERAXISMOTION: PadAxis(event.caxis); break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: PadButton(event.cbutton); break;
        default: break;
    }
}

void SdlInputBackend::Impl::Key(const SDL_KeyboardEvent& key, InputDevices& devices) {
    // Auto-repeat sends more key-down events for a key already held; only real changes go through.
    if (key.repeat) return;
    // Scancodes name the physical key, so the mapping does not follow the keyboard layout. Keys
    // without a mapping are dropped.
    if (const std::optional<engine::Key> k = SdlKeyMap::KeyFromScancode(key.keysym.scancode))
        devices.keyboard.SetKey(*k, key.type == SDL_KEYDOWN);
}

void SdlInputBackend::Impl::Motion(const SDL_MouseMotionEvent& motion, InputDevices& devices, bool mouseActsAsTouch) {
    if (motion.which == SDL_TOUCH_MOUSEID) return;  // the platform's copy of a finger
    const float scale = PixelScale(motion.windowID);
    const glm::vec2 position = ToScreen(static_cast<float>(motion.x), static_cast<float>(motion.y), scale);
    // Relative motion is the only honest measure while the pointer is locked.
    devices.mouse.AddDelta({static_cast<float>(motion.xrel) * scale, -static_cast<float>(motion.yrel) * scale});
    // While locked, the stored position stays where it was and only the delta moves.
    if (Cursor::LockState() != CursorLockMode::Locked) devices.mouse.SetPosition(position);
    // Touch id 0 is kept for the mouse. If the touch was cancelled meanwhile, for example by
    // ReleaseAll, the touchscreen ignores the move.
    if (mouseActsAsTouch && mouseTouchDown) devices.touchscreen.TouchMove(0, position);
}

void SdlInputBackend::Impl::Button(const SDL_MouseButtonEvent& button, InputDevices& devices, bool mouseActsAsTouch) {
    // Fingers arrive through Finger; counting their mouse copy as well would register one contact
    // twice.
    if (button.which == SDL_TOUCH_MOUSEID) return;
    const std::optional<MouseButton> which = MouseButtonOf(button.button);
    if (!which) return;
    const bool down = button.type == SDL_MOUSEBUTTONDOWN;
    const glm::vec2 position =
        ToScreen(static_cast<float>(button.x), static_cast<float>(button.y), PixelScale(button.windowID));
    // Position goes in before the button, so whoever reads the press finds the pointer where the
    // click happened.
    if (Cursor::LockState() != CursorLockMode::Locked) devices.mouse.SetPosition(position);
    devices.mouse.SetButton(*which, down);
    // Only the left button plays the finger; the others stop at the mouse.
    if (*which != MouseButton::Left) return;
    // Needs the mode on and no simulated finger already down. The lift below depends only on
    // mouseTouchDown, so each simulated press is followed by its release.
    if (down && mouseActsAsTouch && !mouseTouchDown) {
        devices.touchscreen.TouchDown(0, position, Seconds(button.timestamp));
        mouseTouchDown = true;
    } else if (!down && mouseTouchDown) {
        // Also when mobile mode went off while the button was held: the finger must lift.
        devices.touchscreen.TouchUp(0, position, Seconds(button.timestamp));
        mouseTouchDown = false;
    }
}

void SdlInputBackend::Impl::Wheel(const SDL_MouseWheelEvent& wheel, InputDevices& devices) {
    if (wheel.which == SDL_TOUCH_MOUSEID) return;
    glm::vec2 scroll(wheel.preciseX, wheel.preciseY);
    // A flipped wheel event has its signs reversed by the system's scroll setting; negating
    // restores the usual direction.
    if (wheel.direction == SDL_MOUSEWHEEL_FLIPPED) scroll = -scroll;
    devices.mouse.AddScroll(scroll);
}

void SdlInputBackend::Impl::Finger(const SDL_TouchFingerEvent& finger, InputDevices& devices) {
    if (finger.touchId == SDL_MOUSE_TOUCHID) return;  // the platform's copy of the mouse
    // Finger coordinates are fractions of the window with y down, so no pixel scale is needed: y
    // 0.25 on a screen 1000 high becomes 750.
    const glm::vec2 position{finger.x * static_cast<float>(Screen::Width()),
                             (1.0f - finger.y) * static_cast<float>(Screen::Height())};
    // Finger ids are distinct only within one touch device, so the device is part of the key.
    const auto key = std::make_pair(finger.touchId, finger.fingerId);
    auto it = fingers.find(key);
    if (finger.type == SDL_FINGERDOWN) {
        // An id is assigned even if the touchscreen has no free slot; its later moves and lift
        // then find no active touch and do nothing. A repeated down keeps the id it had.
        if (it == fingers.end()) it = fingers.emplace(key, nextFingerId++).first;
        devices.touchscreen.TouchDown(it->second, position, Seconds(finger.timestamp));
        return;
    }
    if (it == fingers.end()) return;  // down before we listened
    if (finger.type == SDL_FINGERMOTION) {
        devices.touchscreen.TouchMove(it->second, position);
    } else {
        devices.touchscreen.TouchUp(it->second, position, Seconds(finger.timestamp));
        // Forgets the finger after its lift, since the platform may give the same finger id to the
        // next contact, which then gets a fresh touch id.
        fingers.erase(it);
    }
}

void SdlInputBackend::Impl::PadAdded(int deviceIndex, InputDevices& devices) {
    if (!controllers) return;
    // The platform announces pads present at start-up too; each is opened once.
    const SDL_JoystickID instance = Sdl().JoystickGetDeviceInstanceID(deviceIndex);
    // A negative instance means the index no longer names a device. The FindPad check keeps a
    // second announcement from adding a second gamepad.
    if (instance < 0 || FindPad(instance)) return;
    SDL_GameController* controller = Sdl().GameControllerOpen(deviceIndex);
    if (!controller) {
        Log::Warning(std::string("cannot open game controller: ") + Sdl().GetError());
        return;
    }
    // Keeps the address of the gamepad just added, which is how later axis and button events reach
    // it.
    pads.push_back({controller, instance, &devices.AddGamepad(KindOf(controller))});
}

void SdlInputBackend::Impl::PadRemoved(SDL_JoystickID instance, InputDevices& devices) {
    const auto it = std::find_if(pads.begin(), pads.end(), [instance](const OpenPad& p) { return p.instance == instance; });
    // Pads that were never opened, such as those whose opening failed, have nothing to undo.
    if (it == pads.end()) return;
    // The list entry goes last, because both calls before it still read the gamepad and controller
    // from it.
    devices.RemoveGamepad(*it->gamepad);
    Sdl().GameControllerClose(it->controller);
    pads.erase(it);
}

void SdlInputBackend::Impl::PadAxis(const SDL_ControllerAxisEvent& axis) {
    Gamepad* pad = FindPad(axis.which);
    if (!pad) return;
    // The most negative reading, -32768, would give slightly less than -1 and is held at -1.
    const float value = Normalised(axis.value);
    // An event carries one axis only. Starting from the stick's current value keeps the other
    // component when the pair is written back.
    glm::vec2 left = pad->LeftStick();
    glm::vec2 right = pad->RightStick();
    // The platform's sticks point y down; ours point up.
    switch (axis.axis) {
        case SDL_CONTROLLER_AXIS_LEFTX: left.x = value; pad->SetLeftStick(left); break;
        // A stick pushed fully up reads -1 here and is stored as 1.
        case SDL_CONTROLLER_AXIS_LEFTY: left.y = -value; pad->SetLeftStick(left); break;
        case SDL_CONTROLLER_AXIS_RIGHTX: right.x = value; pad->SetRightStick(right); break;
        case SDL_CONTROLLER_AXIS_RIGHTY: right.y = -value; pad->SetRightStick(right); break;
        // Triggers run from 0 at rest to 1 when fully pulled, so a negative reading is treated as
        // released.
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT: pad->SetLeftTrigger(std::max(0.0f, value)); break;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: pad->SetRightTrigger(std::max(0.0f, value)); break;
        default: break;
    }
}

void SdlInputBackend::Impl::PadButton(const SDL_ControllerButtonEvent& button) {
    Gamepad* pad = FindPad(button.which);
    const std::optional<GamepadButton> which = ButtonOf(button.button);
    // Does nothing for a pad that is not open or a button without a counterpart in ButtonOf.
    if (pad && which) pad->SetButton(*which, button.state == SDL_PRESSED);
}

// Returns null for an instance that is not open, which PadAdded uses to spot new pads and the
// event handlers use to skip strangers.
Gamepad* SdlInputBackend::Impl::FindPad(SDL_JoystickID instance) {
    for (const OpenPad& pad : pads)
        if (pad.instance == instance) return pad.gamepad;
    return nullptr;
}

void SdlInputBackend::Impl::CloseAll() {
    for (const OpenPad& pad : pads) Sdl().GameControllerClose(pad.controller);
    // Clearing the list leaves no closed handle behind, so calling this again closes nothing
    // twice. The gamepads themselves stay with the devices.
    pads.clear();
}

}  // namespace engine
