#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/Core/EngineSystem.h"
#include "engine/Render/RenderSettings.h"
#include "engine/Render/RenderStats.h"

namespace engine {

class Camera;
class Scene;
class DrawList;
class GlSceneRenderer;
class Window;
struct FrameView;

// Draws the frame at step 8: the main camera's view of every live MeshRenderer it can see, lit,
// fogged and with contact shadows, each round mesh as finely as its size on screen needs
// (DrawList), then the overlays (the UI), then shows it. Without a window it is the
// headless twin: it draws nothing and calls no overlays.
class RenderSystem : public EngineSystem {
public:
    // `window` must outlive this system and have its context current; nullptr for headless.
    explicit RenderSystem(Window* window);
    ~RenderSystem() override;

    RenderSettings settings;  // ambient light, fog and shadows of every frame

    void OnRender(Engine& engine) override;

    // Adds a hook called after the 3D pass of every frame, in the order added; returns its id.
    // Hooks added or removed by a hook take effect from the next frame.
    int AddOverlay(std::function<void()> overlay);
    // Removes the hook with the id AddOverlay returned; unknown ids are ignored.
    void RemoveOverlay(int id);

    // RGBA of the last frame shown, rows from the bottom (so pixel (x, y) matches screen points).
    // Empty, with a size of 0 x 0, when headless.
    std::vector<std::uint8_t> ReadPixels(int& width, int& height) const;
    // What the last frame drew (all zero when headless).
    const RenderStats& Stats() const { return _stats; }
    // True for the twin without a window.
    bool IsHeadless() const { return _window == nullptr; }
    // The window drawn into, or nullptr.
    Window* window() const { return _window; }

private:
    struct Overlay {
        int id;
        std::function<void()> draw;
    };

    FrameView MakeView(const Scene& scene, const Camera& camera, int width, int height) const;
    void RunOverlays();

    Window* _window;
    std::unique_ptr<DrawList> _drawList;
    std::unique_ptr<GlSceneRenderer> _gpu;
    std::vector<Overlay> _overlays;
    std::vector<Overlay> _addedDuringOverlays;
    int _nextOverlayId = 1;
    bool _runningOverlays = false;
    RenderStats _stats;
};

}  // namespace engine
