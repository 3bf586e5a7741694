#pragma once

#include <functional>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/UI/RectFrame.h"

namespace engine {

class Canvas;
class GameObject;
class Scene;
class UiElement;

// Visits the UI in draw order: live root canvases by sortingOrder (then creation order), each
// canvas depth first, an object's elements before its children. Inactive objects, disabled
// elements and canvases behind the camera are skipped with everything under them.
class CanvasWalker {
public:
    // Called for each live element with its frame and its canvas.
    using Visitor = std::function<void(UiElement& element, const RectFrame& frame, const Canvas& canvas)>;

    // The live root canvases in draw order.
    static std::vector<Canvas*> RootCanvases(const Scene& scene);
    // Visits every live element of every live root canvas.
    static void Walk(const Scene& scene, const Visitor& visitor);
    // Visits the live elements of one canvas.
    static void WalkCanvas(const Canvas& canvas, const Visitor& visitor);
    // The object of the topmost live raycast-target element whose rectangle contains the screen
    // point, or nullptr.
    static GameObject* RaycastTopmost(const Scene& scene, glm::vec2 screen);
};

}  // namespace engine
