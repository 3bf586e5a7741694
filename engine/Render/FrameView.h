#pragma once

#include <array>

#include <glm/glm.hpp>

#include "engine/Render/Gl/ShaderSources.h"

namespace engine {

// Where the frame is seen from and what lights it, in the form the GPU pass needs.
struct FrameView {
    glm::mat4 viewProjection{1.0f};               // world to GL clip space
    glm::mat4 inverseViewProjection{1.0f};        // GL clip space to world
    glm::vec3 cameraPosition{0.0f};               // world position of the eye (m)
    glm::vec4 background{0.0f, 0.0f, 0.0f, 1.0f}; // clear colour
    int width = 1;                                // viewport (px)
    int height = 1;                               // viewport (px)
    int lightCount = 0;                           // used entries of the two arrays below
    std::array<glm::vec3, ShaderSources::kMaxLights> lightDirections{};  // unit, the way light travels
    std::array<glm::vec3, ShaderSources::kMaxLights> lightColors{};      // colour times intensity
    glm::vec3 shadowDirection{0.0f, -1.0f, 0.0f}; // unit, the way shadows are thrown
};

}  // namespace engine
