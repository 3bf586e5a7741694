#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/Render/Bounds.h"
#include "engine/Render/PrimitiveMesh.h"
#include "engine/Render/Primitives.h"
#include "engine/Render/RenderSettings.h"
#include "engine/Render/ViewFrustum.h"

namespace engine {

class MeshRenderer;
class Scene;
struct FrameView;

// Per-instance data of one draw, laid out as the GPU reads it.
struct InstanceData {
    glm::mat4 model{1.0f};   // local to world
    glm::vec4 color{1.0f};   // material colour
    glm::vec4 shadow{0.0f};  // x: height of the ground the shadow lies on (m), y: its opacity
};

// A run of instances of one mesh in DrawList::Instances().
struct DrawBatch {
    PrimitiveMesh mesh = PrimitiveMesh::Box;  // what to draw
    int detail = 0;                           // level of detail of the mesh (see Primitives). Default: full
    std::uint32_t first = 0;                  // index of the first instance
    std::uint32_t count = 0;                  // number of instances
};

// The frame's renderers sorted into batches: opaque surfaces, contact shadows, then see-through
// surfaces. Kept between frames so its storage is reused.
class DrawList {
public:
    // How far the outline of a round mesh may stray from the full tessellation's (px). A shadow,
    // being fainter, may stray further for the same visible change: this over its opacity.
    static constexpr float kOutlineTolerance = 0.35f;

    // Collects the live renderers of `scene`, and a shadow for each caster above some ground,
    // every mesh at full detail.
    void Build(const Scene& scene, const RenderSettings& settings);
    // The same, keeping only what `view` sees (surfaces and shadows apart), each mesh at the
    // coarsest level of detail that keeps its outline within kOutlineTolerance on screen.
    void Build(const Scene& scene, const RenderSettings& settings, const FrameView& view);

    // Every instance of the frame; the batches index into it.
    const std::vector<InstanceData>& Instances() const { return _instances; }
    // Solid surfaces, one batch per mesh.
    const std::vector<DrawBatch>& Opaque() const { return _opaque; }
    // Casters to flatten onto their ground, one batch per mesh.
    const std::vector<DrawBatch>& Shadows() const { return _shadows; }
    // Surfaces with alpha below 1, one batch per mesh.
    const std::vector<DrawBatch>& Transparent() const { return _transparent; }
    // Renderers in the list, each counted once.
    std::size_t RendererCount() const { return _rendererCount; }
    // Renderers left out because the view does not see them.
    std::size_t CulledCount() const { return _culledCount; }
    // Renderers that throw a shadow this frame.
    std::size_t ShadowCasterCount() const { return _casterCount; }

private:
    // One bucket per mesh and level of detail, mesh by mesh.
    using Buckets = std::array<std::vector<InstanceData>, kPrimitiveMeshCount * Primitives::kDetailLevels>;

    // Where the instances are seen from, when they are culled and given a level of detail.
    struct Viewer {
        ViewFrustum frustum;
        glm::vec3 shadowDirection;  // unit, pointing down
    };
    struct Receiver {
        Bounds bounds;
        const MeshRenderer* renderer;
    };
    struct Caster {
        Bounds bounds;
        const MeshRenderer* renderer;
        glm::mat4 model;
        float shapeRadius;  // of the round part of the mesh (m)
    };

    static std::optional<int> SurfaceDetail(PrimitiveMesh mesh, const glm::mat4& model, float scale,
                                            const Viewer* viewer);
    static std::optional<int> ShadowDetail(const Caster& caster, float ground, float opacity, const Viewer& viewer);
    void Collect(const Scene& scene, const RenderSettings& settings, const Viewer* viewer);
    void AddShadow(const Caster& caster, const RenderSettings& settings, const Viewer* viewer);
    float GroundBelow(const Caster& caster, const RenderSettings& settings) const;
    void Flatten(Buckets& buckets, std::vector<DrawBatch>& batches);

    Buckets _opaqueBuckets;
    Buckets _transparentBuckets;
    Buckets _shadowBuckets;
    std::vector<Receiver> _receivers;
    std::vector<Caster> _casters;
    std::vector<InstanceData> _instances;
    std::vector<DrawBatch> _opaque;
    std::vector<DrawBatch> _shadows;
    std::vector<DrawBatch> _transparent;
    std::size_t _rendererCount = 0;
    std::size_t _culledCount = 0;
    std::size_t _casterCount = 0;
};

}  // namespace engine
