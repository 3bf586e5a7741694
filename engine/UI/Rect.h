#pragma once

#include <glm/vec2.hpp>

namespace engine {

// An axis-aligned rectangle: the corner with the smallest coordinates and a size.
struct Rect {
    float x = 0.0f;       // left edge
    float y = 0.0f;       // bottom edge (y grows upwards)
    float width = 0.0f;   // may be negative for a rectangle squeezed past nothing
    float height = 0.0f;  // may be negative for a rectangle squeezed past nothing

    glm::vec2 Min() const { return {x, y}; }
    glm::vec2 Max() const { return {x + width, y + height}; }
    glm::vec2 Size() const { return {width, height}; }
    glm::vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }

    // Whether a point lies inside: the minimum edges count as inside, the maximum edges as outside.
    bool Contains(glm::vec2 point) const {
        return point.x >= x && point.x < x + width && point.y >= y && point.y < y + height;
    }

    // The rectangle spanning two corners.
    static Rect FromMinMax(glm::vec2 min, glm::vec2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }

    friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace engine
