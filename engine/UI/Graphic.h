#pragma once

#include <glm/vec4.hpp>

#include "engine/UI/UiElement.h"

namespace engine {

// A UI element with a colour: the base of images and texts.
class Graphic : public UiElement {
public:
    // Colour as float channels 0..1 (8-bit scene colours divided by 255). Default: opaque white
    glm::vec4 color{1.0f};
};

}  // namespace engine
