#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/Core/Component.h"
#include "engine/Core/Object.h"
#include "engine/Render/Camera.h"
#include "engine/UI/RectFrame.h"

namespace engine {

// How a canvas reaches the screen.
enum class RenderMode {
    ScreenSpaceOverlay,  // covers the screen, drawn over the 3D picture
    ScreenSpaceCamera,   // covers the screen like an overlay (the UI draws after the 3D pass)
    WorldSpace,          // a rectangle in the world, drawn facing the screen where it projects
};

// The root of a UI tree: the UI draws the canvas's objects, its RectTransforms and elements,
// and routes pointer events to them. Only the outermost canvas of a tree counts as one; a
// canvas inside another lays out as a plain rectangle.
//
// Units: layout is in canvas units. A screen-space canvas covers the screen, which is
// Screen::Width() / ScaleFactor() by Screen::Height() / ScaleFactor() units; one unit is
// ScaleFactor() pixels. A world-space canvas is as big as its own RectTransform's sizeDelta,
// one unit being one world unit times its transform's scale; it is drawn as a picture facing
// the screen at the projected position of its object, sized by its distance from the camera
// (by the projected length of its up axis when a function projects), depth-tested against the
// 3D scene at that distance, and hidden while that position is not in front of the near plane
// (or nearer than its nearFadeDistance).
class Canvas : public Component {
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;  // Default: overlay
    // Canvases draw in increasing order; a higher one is on top and gets the pointer first.
    // Equal orders keep creation order. Default: 0
    int sortingOrder = 0;

    // Screen-space scaling: the screen size the layout was made for (pixels). Default: 1920 x 1080
    glm::vec2 referenceResolution{1920.0f, 1080.0f};
    // 0 scales with the width, 1 with the height, in between a logarithmic blend. Default: 0.5
    float matchWidthOrHeight = 0.5f;
    // false keeps constantScaleFactor whatever the screen size. Default: true
    bool scaleWithScreenSize = true;
    // Scale factor used when scaleWithScreenSize is off. Default: 1
    float constantScaleFactor = 1.0f;

    // World mode: nearer to the camera than this (m, depth in front of it) the canvas draws
    // nothing; from there it fades in, drawn as before from kNearFadeEnd times the distance on,
    // so a label never fills the screen of a player standing right under it. 0 never fades.
    // Default: 0
    float nearFadeDistance = 0.0f;
    static constexpr float kNearFadeEnd = 1.25f;

    // The camera of camera and world modes. None uses UiSystem::worldToScreen, else the main camera.
    Ref<Camera> worldCamera;
    // World point to screen pixels (x, y) and depth in front of the camera (z, negative behind
    // it), for world mode; set, it wins over worldCamera. Default: empty
    std::function<glm::vec3(glm::vec3)> worldToScreen;

    // Screen pixels per canvas unit of a screen-space canvas, from the current screen size;
    // 1 for a world-space canvas.
    float ScaleFactor() const;
    // Scale factor of a screen-space canvas for a screen size (pixels).
    float ScaleFactorFor(glm::vec2 screenSize) const;

    // Whether no ancestor carries a canvas.
    bool IsRootCanvas() const;
    // The canvas's rectangle on the screen now, with its pivot as the local origin.
    RectFrame RootFrame() const;

    // World point to screen through worldToScreen, worldCamera, the UI system's function or the
    // main camera, the first that is set; none without any of them.
    std::optional<glm::vec3> WorldToScreenPoint(glm::vec3 world) const;
    // The camera WorldToScreenPoint projects through, or nullptr when a function does.
    const Camera* ProjectingCamera() const;

    // Every canvas that is live now (all scenes), so the UI need not search every component of
    // a scene for its canvases each frame.
    static const std::vector<Canvas*>& Live();
    // Increases with every canvas made: equal sorting orders keep this order.
    std::uint64_t CreationOrder() const { return _creationOrder; }

    Canvas();
    ~Canvas() override;
    // Joins the list of live canvases.
    void OnEnable() override;
    // Leaves it.
    void OnDisable() override;

private:
    void Unregister();

    std::uint64_t _creationOrder = 0;
};

}  // namespace engine
