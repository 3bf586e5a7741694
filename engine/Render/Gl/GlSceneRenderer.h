#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Render/FrameView.h"
#include "engine/Render/RenderSettings.h"
#include "engine/Render/RenderStats.h"

namespace engine {

class DrawList;
struct DrawBatch;
class GlMeshLibrary;
class GlShader;

// The GL side of the 3D pass: draws a DrawList seen through a FrameView. Needs a current GL
// 3.3 context for its whole life.
class GlSceneRenderer {
public:
    GlSceneRenderer();
    ~GlSceneRenderer();
    GlSceneRenderer(const GlSceneRenderer&) = delete;
    GlSceneRenderer& operator=(const GlSceneRenderer&) = delete;

    // Clears and draws the frame: opaque surfaces, contact shadows, see-through surfaces.
    RenderStats Draw(const DrawList& list, const FrameView& view, const RenderSettings& settings);
    // Clears the whole viewport to one colour (no camera).
    void Clear(glm::vec4 color, int width, int height);
    // Leaves a plain state for 2D drawing over the frame: full viewport, no depth, stencil or culling.
    void PrepareOverlay(int width, int height);
    // RGBA of the last frame drawn, rows from the bottom.
    std::vector<std::uint8_t> ReadPixels(int width, int height) const;

private:
    void DrawBatches(const std::vector<DrawBatch>& batches, bool liftRings, RenderStats& stats);
    void SetLitUniforms(const FrameView& view, const RenderSettings& settings);
    void SetShadowUniforms(const FrameView& view, const RenderSettings& settings);

    std::unique_ptr<GlMeshLibrary> _meshes;
    std::unique_ptr<GlShader> _lit;
    std::unique_ptr<GlShader> _shadow;
    bool _doubleBuffered = true;
};

}  // namespace engine
