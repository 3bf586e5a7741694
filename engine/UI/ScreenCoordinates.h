#pragma once

#include <glm/vec2.hpp>

namespace engine {

// The UI, the input devices and the canvases use screen coordinates: pixels of the drawable area
// with the origin at the bottom left corner and y up. Windows and ImGui count from the top left
// with y down; these convert between the two. Positions are continuous: the top edge of the
// window (window y = 0) is screen y = height.
namespace ScreenCoordinates {

// Window position (origin top left, y down) to screen position; height defaults to Screen::Height().
glm::vec2 FromWindow(glm::vec2 window);
glm::vec2 FromWindow(glm::vec2 window, float height);
// Screen position to window position; height defaults to Screen::Height().
glm::vec2 ToWindow(glm::vec2 screen);
glm::vec2 ToWindow(glm::vec2 screen, float height);

}  // namespace ScreenCoordinates
}  // namespace engine
