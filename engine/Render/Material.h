#pragma once

#include <glm/glm.hpp>

namespace engine {

// How a surface looks: one colour, lit by the scene's lights.
struct Material {
    // Red, green, blue, alpha in [0, 1]; alpha below 1 is drawn see-through. Default: white.
    glm::vec4 color{1.0f};
};

}  // namespace engine
