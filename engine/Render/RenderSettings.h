#pragma once

#include <glm/glm.hpp>

namespace engine {

// Scene-wide look of the 3D pass: ambient light, fog and contact shadows.
struct RenderSettings {
    glm::vec3 ambientColor{0.42f, 0.45f, 0.52f};  // light from all around, added to every surface

    bool fog = false;                          // fades far surfaces into fogColor. Default: off
    glm::vec3 fogColor{0.72f, 0.80f, 0.88f};   // colour far surfaces fade into
    float fogStart = 40.0f;                    // distance from the camera where fog begins (m)
    float fogEnd = 160.0f;                     // distance where only fog is seen (m)

    bool shadows = true;               // contact shadows of renderers that cast them. Default: on
    float shadowStrength = 0.45f;      // how much a shadow darkens, 0..1. Default: 0.45
    float shadowFadeHeight = 8.0f;     // height above the ground where a shadow has faded out (m)
    float shadowGroundHeight = 0.0f;   // ground level used where no shadow receiver lies below (m)
    // Draws the shadow of a caster wholly above its ground as the outline of its flattened mesh,
    // the same pixels as the whole mesh flattened for fewer triangles. Default: on
    bool shadowOutlines = true;

    // Draws every surface in its plain colour and every shadow flat, with no light or fog: the
    // same geometry at the least shading cost, for benchmarks to compare against. Default: off
    bool unlit = false;
};

}  // namespace engine
