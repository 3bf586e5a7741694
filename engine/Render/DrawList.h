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
    // Shadows only: how many of the last instances are drawn by their outline (see
    // DrawList::Outlines) instead of their whole mesh. Default: none
    std::uint32_t outlined = 0;
};

// A corner of a shadow drawn by its outline: a corner of the caster's mesh with the caster's
// instance data, so that it lands where the same corner of the whole mesh flattened would.
struct OutlineVertex {
    glm::vec3 position{0.0f};  // local, a corner of the mesh
    glm::mat4 model{1.0f};     // as InstanceData::model
    glm::vec4 shadow{0.0f};    // as InstanceData::shadow
};

// Shadows of casters wholly above their ground, each the convex outline of its mesh flattened:
// what the whole flattened mesh covers, in a fraction of its triangles.
struct ShadowOutlines {
    std::vector<OutlineVertex> vertices;
    std::vector<std::uint32_t> indices;  // three per triangle, into vertices, front faces up
};

// The frame's renderers sorted into batches: opaque surfaces, contact shadows, then see-through
// surfaces. Kept between frames so its storage is reused.
class DrawList {
public:
    // How far the outline of a round mesh may stray from the full tessellation's (px): under a
    // pixel, so no edge moves by a whole one. A shadow, being fainter, may stray further for the
    // same visible change: this over its opacity.
    static constexpr float kOutlineTolerance = 0.75f;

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
    // The outlines of the shadows that the batches mark as outlined, when built with a view and
    // RenderSettings::shadowOutlines.
    const ShadowOutlines& Outlines() const { return _outlines; }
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
    // The convex hull of a caster's flattened corners, and what it was found for.
    struct KnownHull {
        const MeshRenderer* renderer = nullptr;
        PrimitiveMesh mesh = PrimitiveMesh::Box;
        int detail = -1;
        glm::mat4 model{0.0f};
        float ground = 0.0f;
        glm::vec3 light{0.0f};
        std::vector<std::uint32_t> corners;  // into the mesh's distinct corners, counter-clockwise on (x, z)
    };

    void AddShadow(std::size_t index, const RenderSettings& settings, const Viewer* viewer);
    float GroundBelow(const Caster& caster, const RenderSettings& settings) const;
    void Flatten(Buckets& buckets, std::vector<DrawBatch>& batches, const Buckets* outlined = nullptr);
    bool AddOutline(std::size_t index, int detail, float ground, float opacity, const Viewer& viewer);

    Buckets _opaqueBuckets;
    Buckets _transparentBuckets;
    Buckets _shadowBuckets;
    Buckets _outlinedBuckets;  // shadows drawn by outline, after the whole ones of their batch
    ShadowOutlines _outlines;
    std::vector<glm::vec2> _flattened;      // scratch: the caster's corners on its ground
    std::vector<std::uint32_t> _hullOrder;  // scratch: _flattened sorted
    std::vector<KnownHull> _knownHulls;     // by index into _casters, from the frames before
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
