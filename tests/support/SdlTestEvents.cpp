/*
 * Builds SDL input events by hand and queues them directly in an SdlInputBackend, without passing
 * through SDL's own event queue. Each function starts from a zeroed event, fills in the fields for
 * its kind and hands it over. The flags for touch and mouse origin set the special device ids with
 * which SDL marks events it synthesises from the other device.
 */
#include "tests/support/SdlTestEvents.h"

#include <string>

#include <SDL.h>

#include "engine/Input/Sdl/SdlInputBackend.h"

namespace engine::SdlTestEvents {

namespace {

// The touch device of test fingers.
constexpr SDL_TouchID kTestTouchDevice = 7;

SDL_Event Blank(Uint32 type, std::uint32_t timeMs) {
    SDL_Event event;
    // SDL_Event is a union, so it is cleared as a whole; fields a caller does not set then read as
    // zero.
    SDL_zero(event);
    event.type = type;
    event.common.timestamp = timeMs;
    return event;
}

}  // namespace

bool Key(SdlInputBackend& backend, std::string_view scancodeName, bool down, bool repeat) {
    // A string_view need not end in a null character, which SDL requires, hence the string. An
    // unknown name returns false and queues nothing.
    const SDL_Scancode scancode = SDL_GetScancodeFromName(std::string(scancodeName).c_str());
    if (scancode == SDL_SCANCODE_UNKNOWN) return false;
    SDL_Event event = Blank(down ? SDL_KEYDOWN : SDL_KEYUP, 0);
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.repeat = repeat ? 1 : 0;
    event.key.keysym.scancode = scancode;
    // The key code follows from the scancode through SDL's current keyboard layout, so it can
    // differ between layouts.
    event.key.keysym.sym = SDL_GetKeyFromScancode(scancode);
    backend.Queue(event);
    return true;
}

void MouseMotion(SdlInputBackend& backend, int x, int y, int xrel, int yrel, bool fromTouch) {
    SDL_Event event = Blank(SDL_MOUSEMOTION, 0);
    event.motion.which = fromTouch ? SDL_TOUCH_MOUSEID : 0;
    event.motion.x = x;
    event.motion.y = y;
    event.motion.xrel = xrel;
    event.motion.yrel = yrel;
    backend.Queue(event);
}

void MouseButton(SdlInputBackend& backend, int button, bool down, int x, int y, std::uint32_t timeMs, bool fromTouch) {
    SDL_Event event = Blank(down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP, timeMs);
    event.button.which = fromTouch ? SDL_TOUCH_MOUSEID : 0;
    event.button.button = static_cast<Uint8>(button);
    event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    // Each press or release counts as a single click, however close in time two of them are.
    event.button.clicks = 1;
    event.button.x = x;
    event.button.y = y;
    backend.Queue(event);
}

void MouseWheel(SdlInputBackend& backend, float x, float y, bool flipped) {
    SDL_Event event = Blank(SDL_MOUSEWHEEL, 0);
    // The whole-number fields drop the fraction: a scroll of 0.5 gives 0 here, and only the
    // precise fields keep it.
    event.wheel.x = static_cast<Sint32>(x);
    event.wheel.y = static_cast<Sint32>(y);
    event.wheel.preciseX = x;
    event.wheel.preciseY = y;
    event.wheel.direction = flipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
    backend.Queue(event);
}

void Finger(SdlInputBackend& backend, FingerPhase phase, std::int64_t fingerId, float x, float y, std::uint32_t timeMs,
            bool fromMouse) {
    // A phase that is neither Down nor Motion becomes a finger-up event.
    const Uint32 type = phase == FingerPhase::Down ? SDL_FINGERDOWN : phase == FingerPhase::Motion ? SDL_FINGERMOTION : SDL_FINGERUP;
    SDL_Event event = Blank(type, timeMs);
    event.tfinger.touchId = fromMouse ? SDL_MOUSE_TOUCHID : kTestTouchDevice;
    event.tfinger.fingerId = fingerId;
    // SDL gives finger positions as fractions of the window, normally 0 to 1, not as pixels; they
    // are passed on unchanged.
    event.tfinger.x = x;
    event.tfinger.y = y;
    event.tfinger.pressure = phase == FingerPhase::Up ? 0.0f : 1.0f;
    backend.Queue(event);
}

}  // namespace engine::SdlTestEvents
