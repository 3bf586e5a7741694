#pragma once

#include <glm/glm.hpp>

#include "engine/Core/Component.h"

// A world's sky: while its world root is shown, the main camera's background, the fog and the
// ambient light take the world's colours.
class WorldSky : public engine::Component {
public:
    // Scene data, 0..1 channels.
    glm::vec4 background{0.59f, 0.78f, 0.94f, 1.0f};  // behind everything
    glm::vec3 fog{0.59f, 0.78f, 0.94f};               // what far surfaces fade into
    glm::vec3 ambient{0.42f, 0.45f, 0.52f};           // light from all around

    void OnEnable() override;
};
