#pragma once

#include <optional>

#include "engine/Input/Devices/Keyboard.h"

namespace engine {

// The keyboard's keys by the platform's scancodes (physical key places).
namespace SdlKeyMap {

// The key at a scancode (an SDL_Scancode value), if the keyboard has one there.
std::optional<Key> KeyFromScancode(int scancode);

}  // namespace SdlKeyMap

}  // namespace engine
