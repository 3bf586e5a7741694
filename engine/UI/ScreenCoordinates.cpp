/*
 * Flips y about the screen height and leaves x alone: at height 600, window y 100 becomes 500 and
 * back. The short overloads read the current height on each call.
 */
#include "engine/UI/ScreenCoordinates.h"

#include "engine/Platform/Screen.h"

namespace engine::ScreenCoordinates {

glm::vec2 FromWindow(glm::vec2 window, float height) { return {window.x, height - window.y}; }

glm::vec2 FromWindow(glm::vec2 window) { return FromWindow(window, static_cast<float>(Screen::Height())); }

// The flip is its own inverse.
glm::vec2 ToWindow(glm::vec2 screen, float height) { return FromWindow(screen, height); }

glm::vec2 ToWindow(glm::vec2 screen) { return ToWindow(screen, static_cast<float>(Screen::Height())); }

}  // namespace engine::ScreenCoordinates
