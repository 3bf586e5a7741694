/*
 * Turns a scene into a presented frame: the main camera and live lights are packed into a
 * FrameView, the draw list is built for that view, and the GPU renderer draws it. Overlay hooks
 * then run on top before the buffers are swapped. Without a window there is no GPU renderer, so
 * drawing and reading pixels return early.
 */
#include "engine/Render/RenderSystem.h"

#include <algorithm>

#include "engine/Core/Engine.h"
#include "engine/Platform/Sdl/Window.h"
#include "engine/Render/Camera.h"
#include "engine/Render/DrawList.h"
#include "engine/Render/FrameView.h"
#include "engine/Render/Gl/GlSceneRenderer.h"
#include "engine/Render/Light.h"

namespace engine {

namespace {
// Shadows of a low sun would stretch without end; the sun is kept at least this steep (dir.y).
constexpr float kSteepestShadowY = -0.35f;

glm::vec3 ShadowDirectionFrom(glm::vec3 light) {
    // The light comes in as a unit vector, so a shadow reaches at most 1 / 0.35, about 2.9 times
    // the caster's height. Level light (1, 0, 0) becomes (1, -0.35, 0) before it is normalised.
    if (light.y > kSteepestShadowY) light.y = kSteepestShadowY;
    return glm::normalize(light);
}
}  // namespace

RenderSystem::RenderSystem(Window* window) : _window(window), _drawList(std::make_unique<DrawList>()) {
    if (_window) _gpu = std::make_unique<GlSceneRenderer>();
}

// Defined here because the header only forward-declares DrawList and GlSceneRenderer, and
// unique_ptr needs the complete types to delete them.
RenderSystem::~RenderSystem() = default;

void RenderSystem::OnRender(Engine& engine) {
    // Cleared before any return, so a lost window or a scene without a camera leaves zeros, not
    // the previous frame's counts.
    _stats = {};
    // A window destroyed under the game has no drawable left: the driver would draw into freed
    // memory. The frame ends and the game quits (see SdlEventPump).
    if (!_gpu || _window->Lost()) return;
    const int width = _window->DrawableWidth();
    const int height = _window->DrawableHeight();
    if (const Camera* camera = Camera::MainIn(engine.scene())) {
        const FrameView view = MakeView(engine.scene(), *camera, width, height);
        _drawList->Build(engine.scene(), settings, view);
        _stats = _gpu->Draw(*_drawList, view, settings);
    } else {
        _gpu->Clear({0.0f, 0.0f, 0.0f, 1.0f}, width, height);
    }
    _gpu->PrepareOverlay(width, height);
    RunOverlays();
    _window->SwapBuffers();
}

FrameView RenderSystem::MakeView(const Scene& scene, const Camera& camera, int width, int height) const {
    FrameView view;
    const float aspect = static_cast<float>(width) / static_cast<float>(std::max(height, 1));
    view.viewProjection = camera.ProjectionMatrix(aspect) * camera.WorldToCameraMatrix();
    view.inverseViewProjection = glm::inverse(view.viewProjection);
    view.cameraPosition = camera.transform().Position();
    view.background = camera.backgroundColor;
    view.width = width;
    view.height = height;
    bool shadowSet = false;
    for (const Light* light : Light::Live()) {
        if (view.lightCount == ShaderSources::kMaxLights) break;
        if (&light->gameObject().scene() != &scene || !light->IsLive()) continue;
        const glm::vec3 direction = glm::normalize(light->Direction());
        view.lightDirections[view.lightCount] = direction;
        view.lightColors[view.lightCount] = light->color * light->intensity;
        ++view.lightCount;
        // Only the first light that passes the filter sets the shadow direction; later ones just
        // add light.
        if (!shadowSet) view.shadowDirection = ShadowDirectionFrom(direction);
        shadowSet = true;
    }
    return view;
}

// Pushing into _overlays during a pass could reallocate it under the loop in RunOverlays, so new
// hooks wait in the second list.
int RenderSystem::AddOverlay(std::function<void()> overlay) {
    const int id = _nextOverlayId++;
    (_runningOverlays ? _addedDuringOverlays : _overlays).push_back({id, std::move(overlay)});
    return id;
}

// Ids start at 1, so 0 can mark a removed hook. Erasing during a pass would shift the elements
// being walked and could destroy the function now executing.
void RenderSystem::RemoveOverlay(int id) {
    for (std::vector<Overlay>* list : {&_overlays, &_addedDuringOverlays})
        for (Overlay& overlay : *list)
            if (overlay.id == id) overlay.id = 0;  // erased once no hook is running
    if (!_runningOverlays) std::erase_if(_overlays, [](const Overlay& o) { return o.id == 0; });
}

void RenderSystem::RunOverlays() {
    _runningOverlays = true;
    for (const Overlay& overlay : _overlays)
        if (overlay.id != 0 && overlay.draw) overlay.draw();
    _runningOverlays = false;
    std::erase_if(_overlays, [](const Overlay& o) { return o.id == 0; });
    // Appending after the purge keeps the order of adding; a hook added and removed within the
    // same pass has id 0 and is dropped.
    for (Overlay& added : _addedDuringOverlays)
        if (added.id != 0) _overlays.push_back(std::move(added));
    _addedDuringOverlays.clear();
}

std::vector<std::uint8_t> RenderSystem::ReadPixels(int& width, int& height) const {
    if (!_gpu) {
        width = height = 0;
        return {};
    }
    width = _window->DrawableWidth();
    height = _window->DrawableHeight();
    return _gpu->ReadPixels(width, height);
}

}  // namespace engine
