#pragma once

#include <glm/vec2.hpp>

namespace engine {

// Where a touch is in its life.
enum class TouchPhase {
    None,        // the slot is free
    Began,       // the finger went down this frame
    Moved,       // the finger moved this frame
    Stationary,  // the finger is down and did not move this frame
    Ended,       // the finger lifted this frame
    Canceled,    // the system took the touch away this frame
};

// One finger on the touchscreen.
struct Touch {
    int touchId = 0;                   // backend's id of the finger; 0 in a free slot
    glm::vec2 position{0.0f};          // screen position (pixels, origin bottom left, y up)
    glm::vec2 delta{0.0f};             // motion this frame (pixels)
    glm::vec2 startPosition{0.0f};     // where the finger went down
    double startTime = 0.0;            // when the finger went down (s, backend's clock)
    TouchPhase phase = TouchPhase::None;  // life stage
    bool tap = false;                  // a short touch ended this frame close to where it began

    // Whether the finger is down: began, moved or stationary.
    bool IsInProgress() const {
        return phase == TouchPhase::Began || phase == TouchPhase::Moved || phase == TouchPhase::Stationary;
    }
};

}  // namespace engine
