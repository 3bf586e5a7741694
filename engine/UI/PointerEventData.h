#pragma once

#include <glm/vec2.hpp>

namespace engine {

// One pointer event as the UI event system hands it to an element. Positions are screen
// coordinates (pixels, origin bottom left, y up).
struct PointerEventData {
    // Pointer id of the mouse's left button; touches use their touchscreen slot, 0 to 9.
    static constexpr int MousePointerId = -1;

    int pointerId = MousePointerId;  // which pointer: the mouse or a touch slot
    glm::vec2 position{0.0f};        // where the pointer is now
    glm::vec2 delta{0.0f};           // motion since the pointer's previous event (pixels)
    glm::vec2 pressPosition{0.0f};   // where the pointer went down
    bool dragging = false;           // whether a drag has begun for this press
};

}  // namespace engine
