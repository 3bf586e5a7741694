#pragma once

#include <glm/glm.hpp>

namespace engine {

// Colours of a ProceduralFigure's parts (red, green, blue, alpha in 0..1).
struct FigureStyle {
    glm::vec4 skin{0.93f, 0.76f, 0.62f, 1.0f};      // head, forearms, hands
    glm::vec4 shirt{0.85f, 0.22f, 0.20f, 1.0f};     // torso, upper arms
    glm::vec4 trousers{0.18f, 0.22f, 0.35f, 1.0f};  // pelvis, legs
    glm::vec4 shoes{0.12f, 0.12f, 0.12f, 1.0f};     // feet
    glm::vec4 accent{0.97f, 0.97f, 0.97f, 1.0f};    // waistband and wrist bands
};

}  // namespace engine
