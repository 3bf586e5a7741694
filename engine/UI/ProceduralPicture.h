#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/UI/Rect.h"

namespace engine {

class UiDrawList;

// The UI's pictures, drawn by code from a name and stretched to fill a rectangle:
// "rounded" (rectangle with round corners), "circle", "ring", "arrow" (pointing right), "cup",
// "star", "pause", "gear", "hand", "lock", "plus", "check", "cross", "up", "down", "paw", "shirt"
// and "belt". An empty or unknown
// name draws a plain rectangle.
class ProceduralPicture {
public:
    // Width of the ring picture's band, a fraction of the smaller half-side.
    static constexpr float RingWidth = 0.25f;

    // Draws the named picture into a screen rectangle in one colour.
    static void Draw(UiDrawList& list, std::string_view name, const Rect& rect, glm::vec4 color);
    // Whether a picture of this name exists (the plain rectangle is not one).
    static bool Has(std::string_view name);
    // Every picture name, sorted.
    static std::vector<std::string> Names();
};

}  // namespace engine
