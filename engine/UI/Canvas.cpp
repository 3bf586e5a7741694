/*
 * Works out where a canvas sits on the screen and how large its units are, and keeps the list of
 * enabled canvases. RootFrame brings this together: screen-space canvases take their scale from
 * the screen size, while world-space ones are projected through a function or a camera and are
 * hidden or faded by depth.
 */
#include "engine/UI/Canvas.h"

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

#include "engine/Core/Engine.h"
#include "engine/Core/GameObject.h"
#include "engine/Platform/Screen.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/UiSystem.h"

namespace engine {

namespace {

// Size a world-space canvas has without a RectTransform (canvas units).
constexpr glm::vec2 kDefaultWorldCanvasSize{100.0f, 100.0f};

std::vector<Canvas*>& Registry() {
    // Built on first use, so it exists whenever the first canvas needs it.
    static std::vector<Canvas*> registry;
    return registry;
}

}  // namespace

Canvas::Canvas() {
    static std::uint64_t next = 0;
    _creationOrder = next++;
}

// Repeats the removal in OnDisable so that no dangling pointer stays in the list; erasing an
// absent canvas does nothing.
Canvas::~Canvas() { Unregister(); }

const std::vector<Canvas*>& Canvas::Live() { return Registry(); }

void Canvas::OnEnable() {
    std::vector<Canvas*>& registry = Registry();
    // The search keeps a canvas from being listed twice if it is enabled again without a disable.
    if (std::find(registry.begin(), registry.end(), this) == registry.end()) registry.push_back(this);
}

void Canvas::OnDisable() { Unregister(); }

void Canvas::Unregister() { std::erase(Registry(), this); }

float Canvas::ScaleFactorFor(glm::vec2 screenSize) const {
    if (!scaleWithScreenSize) return constantScaleFactor;
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f) return 1.0f;
    // Blending the logarithms keeps 2x wider and 2x taller symmetric around 1.
    const float logWidth = std::log2(screenSize.x / referenceResolution.x);
    const float logHeight = std::log2(screenSize.y / referenceResolution.y);
    const float match = glm::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // With a 3840 x 1080 screen, a 1920 x 1080 reference and match 0.5, the logarithms are 1 and
    // 0, the blend is 0.5 and the factor is about 1.41.
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

float Canvas::ScaleFactor() const {
    if (renderMode == RenderMode::WorldSpace) return 1.0f;
    return ScaleFactorFor({static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())});
}

bool Canvas::IsRootCanvas() const {
    for (const Transform* t = transform().Parent(); t; t = t->Parent())
        if (t->gameObject().GetComponent<Canvas>()) return false;
    return true;
}

// Must try its sources in the same order as WorldToScreenPoint: RootFrame checks that method's
// depth against this camera's near plane and takes the pixel size from it.
const Camera* Canvas::ProjectingCamera() const {
    if (worldToScreen) return nullptr;
    if (const Camera* camera = worldCamera.Get()) return camera;
    const Scene& scene = gameObject().scene();
    if (const auto* ui = scene.engine().GetSystem<UiSystem>(); ui && ui->worldToScreen) return nullptr;
    return Camera::MainIn(scene);
}

std::optional<glm::vec3> Canvas::WorldToScreenPoint(glm::vec3 world) const {
    if (worldToScreen) return worldToScreen(world);
    if (const Camera* camera = worldCamera.Get()) return camera->WorldToScreenPoint(world);
    const Scene& scene = gameObject().scene();
    if (const auto* ui = scene.engine().GetSystem<UiSystem>(); ui && ui->worldToScreen) return ui->worldToScreen(world);
    if (const Camera* camera = Camera::MainIn(scene)) return camera->WorldToScreenPoint(world);
    return std::nullopt;
}

RectFrame Canvas::RootFrame() const {
    const RectTransform* own = gameObject().GetComponent<RectTransform>();
    const glm::vec2 pivot = own ? own->pivot : glm::vec2(0.5f);
    RectFrame frame;
    if (renderMode != RenderMode::WorldSpace) {
        const glm::vec2 screen{static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
        const float scale = ScaleFactor();
        const glm::vec2 size = scale > 0.0f ? screen / scale : screen;
        frame.origin = pivot * screen;
        frame.scale = glm::vec2(scale);
        // With a 1920 x 1080 screen, scale 2 and a centred pivot, the size is 960 x 540, the rect
        // starts at (-480, -270) and the origin is pixel (960, 540).
        frame.rect = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
        return frame;
    }
    const glm::vec2 size = own ? own->sizeDelta : kDefaultWorldCanvasSize;
    frame.rect = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    const glm::vec3 position = transform().Position();
    const glm::vec3 lossy = transform().LossyScale();
    const std::optional<glm::vec3> center = WorldToScreenPoint(position);
    const Camera* camera = ProjectingCamera();
    const float nearest = camera ? camera->nearClip : 0.0f;
    // Without a camera the depth only has to be positive. A zero vertical scale is turned away
    // here because the x scale below divides by it.
    if (!center || center->z <= nearest || lossy.y == 0.0f) {
        frame.visible = false;
        return frame;
    }
    if (nearFadeDistance > 0.0f) {
        const float fadeEnd = nearFadeDistance * kNearFadeEnd;
        // With nearFadeDistance 4 the fade ends at 5: a depth of 4.5 gives alpha 0.5, and 4 or
        // less gives 0, which hides the canvas.
        frame.alpha = glm::clamp((center->z - nearFadeDistance) / (fadeEnd - nearFadeDistance), 0.0f, 1.0f);
        if (frame.alpha <= 0.0f) {
            frame.visible = false;
            return frame;
        }
    }
    frame.origin = glm::vec2(*center);
    frame.depth = center->z;
    float pixelsPerUnit = 0.0f;
    if (camera) {
        // A picture facing the screen at that distance. The projected length of a tilted axis
        // would grow without bound as its far end nears the camera's plane.
        pixelsPerUnit = camera->PixelsPerMetreAt(center->z) * std::abs(lossy.y);
        frame.depthBufferValue = camera->DepthBufferValueAt(center->z);
    } else {
        // Measure along the up axis: labels turn about it, so it stays across the view.
        const float span = size.y != 0.0f ? std::abs(size.y) : 1.0f;
        // For a height of 100 and a vertical scale of 0.01 this projects a point one world unit
        // up; if it lands 200 pixels away, a canvas unit is 2 pixels.
        const std::optional<glm::vec3> top = WorldToScreenPoint(position + transform().Up() * (lossy.y * span));
        pixelsPerUnit = top && top->z > 0.0f ? glm::length(glm::vec2(*top) - glm::vec2(*center)) / span : 0.0f;
    }
    // The ratio restores the transform's own proportions, and abs drops the sign of a mirrored
    // scale.
    frame.scale = {pixelsPerUnit * std::abs(lossy.x / lossy.y), pixelsPerUnit};
    return frame;
}

}  // namespace engine
