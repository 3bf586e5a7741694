#pragma once

#include <glm/vec4.hpp>

namespace engine {

// Where text sits in its rectangle.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// How a block of text is drawn into a screen rectangle.
struct TextStyle {
    float pixelSize = 14.0f;                       // line height (pixels)
    glm::vec4 color{1.0f};                         // glyph colour
    TextAnchor alignment = TextAnchor::UpperLeft;  // placement of the block and of each line
    bool wrap = true;                              // break lines at the rectangle's width
    bool bestFit = false;                          // shrink, never grow, to fit the rectangle
    glm::vec4 outlineColor{0.0f, 0.0f, 0.0f, 1.0f};  // colour of the outline
    float outlineWidth = 0.0f;                     // outline thickness (pixels); 0 draws none
};

}  // namespace engine
