#pragma once

#include <cstdint>
#include <string_view>

namespace engine {

class SdlInputBackend;

// Builds platform events as the platform would send them and queues them on a backend, so
// tests can drive the SDL backend without a display. Coordinates are window coordinates
// (origin top left, y down); names are the platform's own names, not ours.
namespace SdlTestEvents {

// A key by its platform scancode name ("W", "Space", "Left Shift", "Escape"); false when the
// name is unknown. repeat marks the platform's auto-repeat.
bool Key(SdlInputBackend& backend, std::string_view scancodeName, bool down, bool repeat = false);
// Pointer motion to (x, y), relative motion (xrel, yrel); fromTouch marks the platform's
// mouse copy of a finger.
void MouseMotion(SdlInputBackend& backend, int x, int y, int xrel, int yrel, bool fromTouch = false);
// A mouse button (the platform's numbering: 1 left, 2 middle, 3 right) at (x, y); time in ms.
void MouseButton(SdlInputBackend& backend, int button, bool down, int x, int y, std::uint32_t timeMs = 0,
                 bool fromTouch = false);
// Wheel motion (y away from the user); flipped marks a wheel the system reports reversed.
void MouseWheel(SdlInputBackend& backend, float x, float y, bool flipped = false);

// Phase of a finger event.
enum class FingerPhase { Down, Motion, Up };
// A finger at a normalised window position (0..1, y down); time in ms. fromMouse marks the
// platform's finger copy of the mouse.
void Finger(SdlInputBackend& backend, FingerPhase phase, std::int64_t fingerId, float x, float y,
            std::uint32_t timeMs = 0, bool fromMouse = false);

}  // namespace SdlTestEvents

}  // namespace engine
