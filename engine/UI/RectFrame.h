#pragma once

#include <glm/vec2.hpp>

#include "engine/UI/Rect.h"

namespace engine {

// Where one UI rectangle sits on the screen: its local space (origin at the pivot, in canvas
// units) maps to screen pixels by screen = origin + scale * local. UI rectangles never rotate.
struct RectFrame {
    glm::vec2 origin{0.0f};  // screen position of the pivot (pixels, origin bottom left)
    glm::vec2 scale{1.0f};   // screen pixels per local unit, per axis
    Rect rect;               // the rectangle in local units, relative to the pivot
    bool visible = true;     // false when a world-space canvas is behind the camera
    // World-space canvases: how far in front of the camera the canvas stands (m), and the
    // depth-buffer value its picture is drawn at, so the 3D scene in front of it hides it
    // (negative: drawn over the scene without a depth test).
    float depth = 0.0f;
    float depthBufferValue = -1.0f;
    // How opaque everything in the frame draws (0..1): a world canvas fading near the camera.
    float alpha = 1.0f;

    glm::vec2 LocalToScreen(glm::vec2 local) const { return origin + scale * local; }

    // Screen point to local units; false when the frame is hidden or squashed to nothing.
    bool ScreenToLocal(glm::vec2 screen, glm::vec2& local) const {
        if (!visible || scale.x == 0.0f || scale.y == 0.0f) return false;
        local = (screen - origin) / scale;
        return true;
    }

    // The rectangle in screen pixels.
    Rect ScreenRect() const { return Rect::FromMinMax(LocalToScreen(rect.Min()), LocalToScreen(rect.Max())); }
};

}  // namespace engine
