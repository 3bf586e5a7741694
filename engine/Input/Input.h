#pragma once

#include <glm/vec2.hpp>

#include "engine/Input/Devices/Keyboard.h"

namespace engine {

// Direct device queries for game code, read from the current engine's InputSystem. With no
// engine or no InputSystem every query reads false or zero. "This frame" means since the
// input step of the current frame. Mouse buttons: 0 primary (left), 1 secondary (right),
// 2 middle; on touch screens (Platform::IsMobile) fingers also count as button 0.
namespace Input {

// Whether the key is down.
bool GetKey(Key key);
// Whether the key went down this frame.
bool GetKeyDown(Key key);
// Whether the key went up this frame.
bool GetKeyUp(Key key);

// Whether the mouse button is down; on touch screens button 0 also while any finger is down.
bool GetMouseButton(int button);
// Whether the mouse button went down this frame; on touch screens button 0 also when a finger
// touched down this frame.
bool GetMouseButtonDown(int button);
// Whether the mouse button went up this frame; on touch screens button 0 also when a finger
// lifted this frame.
bool GetMouseButtonUp(int button);

// Pointer position (pixels, origin bottom left, y up); on touch screens, while a finger is
// down, the position of the first finger.
glm::vec2 MousePosition();
// Number of fingers on the touchscreen.
int TouchCount();

}  // namespace Input

}  // namespace engine
