#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/Core/Component.h"

namespace engine {

// A directional light, like the sun: it shines along its object's forward axis (+z).
class Light final : public Component {
public:
    ~Light() override;

    glm::vec3 color{1.0f, 0.96f, 0.88f};  // colour of the light. Default: warm white
    float intensity = 1.0f;               // multiplies the colour. Default: 1

    // Direction the light travels, in world space.
    glm::vec3 Direction() const;

    // Every light that is live now, in the order they were switched on (all scenes).
    static const std::vector<Light*>& Live();

    // Joins the list of live lights.
    void OnEnable() override;
    // Leaves it.
    void OnDisable() override;
};

}  // namespace engine
