#pragma once

#include <cstddef>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace engine {

// How the floating numbers of one spawner look and move. Every field has a usable default.
struct DamageNumberSettings {
    float lifetime = 1.0f;              // time from spawn until the number is gone (s). Default: 1
    float riseHeight = 1.2f;            // how far it rises over its lifetime (m). Default: 1.2
    // Numbers start up to this far from the spawn point, each away from the one before, so a
    // quick run of hits does not stack into one blot; the first starts on the point (m). Default: 0.5
    float spread = 0.5f;
    float fadeStart = 0.4f;             // fraction of the lifetime after which it fades out, 0..1. Default: 0.4
    // Age on real time, so numbers finish while the game is paused, like the one-shot sounds
    // that go with them; false ages them on scaled game time. Default: true
    bool unscaledTime = true;

    glm::vec2 size{320.0f, 90.0f};      // label rectangle (canvas units). Default: 320 x 90
    float metresPerUnit = 0.01f;        // world size of one canvas unit (m). Default: 0.01
    float fontSize = 64.0f;             // line height (canvas units). Default: 64
    glm::vec4 color{1.0f, 0.86f, 0.25f, 1.0f};  // glyph colour; its alpha is the starting alpha. Default: warm yellow
    glm::vec4 outlineColor{0.1f, 0.05f, 0.0f, 1.0f};  // outline colour. Default: near black
    float outlineWidth = 4.0f;          // outline thickness (canvas units). Default: 4
    int sortingOrder = 5;               // draw order among canvases; the HUD draws above it. Default: 5

    std::size_t prewarm = 8;            // numbers made when the spawner wakes. Default: 8
    std::size_t capacity = 32;          // most numbers kept; past it the oldest showing one is reused. Default: 32
};

}  // namespace engine
