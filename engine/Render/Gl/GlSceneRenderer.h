#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>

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
    // The programs surfaces are drawn with this frame: lit per pixel, and lit at the corners
    // for meshes with flat faces (the same light, for less work).
    struct SurfacePrograms {
        const GlShader* smooth;
        const GlShader* faceted;
    };

    SurfacePrograms ProgramsFor(const FrameView& view, const RenderSettings& settings);
    void DrawBatches(const std::vector<DrawBatch>& batches, const SurfacePrograms* programs, RenderStats& stats);
    void SetLitUniforms(const GlShader& shader, const FrameView& view, const RenderSettings& settings);
    void SetShadowUniforms(const GlShader& shader, const FrameView& view, const RenderSettings& settings);
    // What pulls faces lying on others towards the eye; `offset` as uOnSurfaceOffset.
    void SetOnSurfaceUniforms(const GlShader& shader, const FrameView& view, glm::vec2 offset);

    std::unique_ptr<GlMeshLibrary> _meshes;
    // Lit programs by light count, per pixel then at the corners; each built when first needed.
    std::array<std::unique_ptr<GlShader>, 2 * (ShaderSources::kMaxLights + 1)> _lit;
    std::unique_ptr<GlShader> _shadow;
    std::unique_ptr<GlShader> _flat;        // built on the first unlit frame
    std::unique_ptr<GlShader> _flatShadow;  // likewise
    bool _doubleBuffered = true;
};

}  // namespace engine
