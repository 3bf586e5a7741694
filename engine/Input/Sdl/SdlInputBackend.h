#pragma once

#include <memory>

#include "engine/Input/InputBackend.h"

union SDL_Event;

namespace engine {

class SdlEventPump;

// Turns the platform's events into the input devices:
// - keys by scancode (their place on the keyboard);
// - mouse position (flipped to y up with Screen's height, scaled to drawable pixels), motion
//   as delta (the relative motion, so it stays right while the pointer is locked; a locked
//   pointer keeps its position), buttons and wheel;
// - game controllers, opened when they connect and closed when they go: sticks -1..1 with y
//   up, triggers 0..1, face buttons by place (south, east, west, north), the pad's family;
// - fingers (normalised window coordinates to pixels, y up). Fingers get ids from 1 on;
// - with mouseActsAsTouch, the left button's press, drag and release also as touch 0.
// The platform's own copies (mouse events made from fingers and fingers made from the mouse)
// are dropped, so nothing counts twice. Events wait in a queue until Apply, which the
// InputSystem runs right after the devices' BeginFrame.
class SdlInputBackend : public InputBackend {
public:
    // Starts the platform's game controller support; without it pads are ignored.
    SdlInputBackend();
    ~SdlInputBackend() override;
    SdlInputBackend(const SdlInputBackend&) = delete;
    SdlInputBackend& operator=(const SdlInputBackend&) = delete;

    // Whether the mouse also acts as touch 0 (mobile mode). Default: Platform::IsMobile() when made
    bool mouseActsAsTouch;

    // Adds Queue as a listener of the pump; the backend must outlive the pump's use of it.
    void ListenTo(SdlEventPump& pump);
    // Keeps an input event for the next Apply; other events are ignored.
    void Queue(const SDL_Event& event);
    // Writes the queued events into the devices, in order.
    void Apply(InputDevices& devices) override;

    // Whether game controller support started.
    bool GamepadsAvailable() const;
    // Number of game controllers open now.
    int OpenGamepadCount() const;

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace engine
