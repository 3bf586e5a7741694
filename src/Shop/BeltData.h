#pragma once

#include <cstdint>

#include <glm/ext/vector_uint4_sized.hpp>

// A belt of the catalogue. Scene data; no code writes it.
struct BeltData {
    std::int32_t id = 0;           // the belt's id: its position in the belt panel's list
    std::int32_t price = 0;        // price in cups
    std::int32_t forceFactor = 1;  // GameManager::impactForceMultiplier while this belt is worn
    glm::u8vec4 color{255, 255, 255, 255};  // tint of the item's picture and of the worn belt
};
