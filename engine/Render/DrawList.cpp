#include "engine/Render/DrawList.h"

#include <algorithm>
#include <limits>

#include "engine/Core/GameObject.h"
#include "engine/Render/FrameView.h"
#include "engine/Render/LineRenderer.h"
#include "engine/Render/MeshRenderer.h"
#include "engine/Render/Primitives.h"

namespace engine {

namespace {
// A caster resting on a surface may dip into it this much and still stand on it (m).
constexpr float kRestTolerance = 0.05f;
// Casters no taller than this above their ground are flat on it and throw nothing (m).
constexpr float kFlatHeight = 0.01f;

std::size_t BucketOf(PrimitiveMesh mesh, int detail) {
    return static_cast<std::size_t>(mesh) * Primitives::kDetailLevels + static_cast<std::size_t>(detail);
}

// Longest of the model's axes: the unit mesh times this holds the drawn one.
float LargestScale(const glm::mat4& model) {
    return std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                     glm::length(glm::vec3(model[2]))});
}

}  // namespace

// The level of detail of a surface, or none when the viewer does not see it.
std::optional<int> DrawList::SurfaceDetail(PrimitiveMesh mesh, const glm::mat4& model, float scale,
                                           const Viewer* viewer) {
    if (!viewer) return 0;
    // Every primitive is centred on its origin.
    const glm::vec3 centre(model[3]);
    const float radius = Primitives::LocalRadius(mesh) * scale;
    if (!viewer->frustum.Sees(centre, radius)) return std::nullopt;
    const float pixels = viewer->frustum.PixelsPerMetre(centre, radius) * 0.5f * scale;
    return Primitives::DetailFor(mesh, pixels, kOutlineTolerance);
}

// The level of detail of a shadow on `ground`, or none when the viewer does not see it.
std::optional<int> DrawList::ShadowDetail(const Caster& caster, float ground, float opacity, const Viewer& viewer) {
    // Each point slides along the light by its height over the ground, so the shadow lies
    // within the caster's footprint slid by its lowest and by its highest point.
    const glm::vec3 light = viewer.shadowDirection;
    const glm::vec2 slide = glm::vec2(light.x, light.z) / -light.y;
    const glm::vec2 low = slide * std::max(caster.bounds.min.y - ground, 0.0f);
    const glm::vec2 high = slide * std::max(caster.bounds.max.y - ground, 0.0f);
    const glm::vec2 min = glm::vec2(caster.bounds.min.x, caster.bounds.min.z) + glm::min(low, high);
    const glm::vec2 max = glm::vec2(caster.bounds.max.x, caster.bounds.max.z) + glm::max(low, high);
    const glm::vec3 centre(0.5f * (min.x + max.x), ground, 0.5f * (min.y + max.y));
    const float radius = 0.5f * glm::length(max - min);
    if (!viewer.frustum.Sees(centre, radius)) return std::nullopt;
    // The outline's error slides with it, stretched by the slant of the light.
    const float pixels = viewer.frustum.PixelsPerMetre(centre, radius) * caster.shapeRadius / -light.y;
    return Primitives::DetailFor(caster.renderer->mesh, pixels, kOutlineTolerance / std::max(opacity, 1e-3f));
}

void DrawList::Build(const Scene& scene, const RenderSettings& settings) { Collect(scene, settings, nullptr); }

void DrawList::Build(const Scene& scene, const RenderSettings& settings, const FrameView& view) {
    const Viewer viewer{ViewFrustum(view.viewProjection, view.cameraPosition, view.height), view.shadowDirection};
    Collect(scene, settings, &viewer);
}

void DrawList::Collect(const Scene& scene, const RenderSettings& settings, const Viewer* viewer) {
    for (auto* buckets : {&_opaqueBuckets, &_transparentBuckets, &_shadowBuckets})
        for (auto& bucket : *buckets) bucket.clear();
    _receivers.clear();
    _casters.clear();
    _rendererCount = 0;
    _culledCount = 0;

    for (const MeshRenderer* renderer : MeshRenderer::Live()) {
        if (&renderer->gameObject().scene() != &scene || !renderer->IsLive()) continue;
        const glm::vec4 color = renderer->material.color;
        if (color.w <= 0.0f) continue;
        const glm::mat4 model = renderer->transform().LocalToWorld();
        const float scale = LargestScale(model);
        const float shapeRadius = 0.5f * scale;
        if (const std::optional<int> detail = SurfaceDetail(renderer->mesh, model, scale, viewer)) {
            ++_rendererCount;
            Buckets& buckets = color.w < 1.0f ? _transparentBuckets : _opaqueBuckets;
            buckets[BucketOf(renderer->mesh, *detail)].push_back({model, color, glm::vec4(0.0f)});
        } else {
            ++_culledCount;
        }
        // Receivers and casters out of view still count: a shadow can fall into view from them.
        if (!settings.shadows || (!renderer->castShadow && !renderer->receiveShadows)) continue;
        const Bounds bounds = Primitives::LocalBounds(renderer->mesh).Transformed(model);
        if (renderer->receiveShadows) _receivers.push_back({bounds, renderer});
        if (renderer->castShadow) _casters.push_back({bounds, renderer, model, shapeRadius});
    }

    // Lines are strips of boxes; they throw no shadow. Their segments are few and small, so
    // they are not culled.
    for (const LineRenderer* line : LineRenderer::Live()) {
        if (&line->gameObject().scene() != &scene || !line->IsLive() || line->color.w <= 0.0f) continue;
        ++_rendererCount;
        Buckets& buckets = line->color.w < 1.0f ? _transparentBuckets : _opaqueBuckets;
        for (const glm::mat4& model : line->SegmentModels())
            buckets[BucketOf(PrimitiveMesh::Box, 0)].push_back({model, line->color, glm::vec4(0.0f)});
    }

    _casterCount = 0;
    for (const Caster& caster : _casters) AddShadow(caster, settings, viewer);

    _instances.clear();
    Flatten(_opaqueBuckets, _opaque);
    Flatten(_shadowBuckets, _shadows);
    Flatten(_transparentBuckets, _transparent);
}

void DrawList::AddShadow(const Caster& caster, const RenderSettings& settings, const Viewer* viewer) {
    const float ground = GroundBelow(caster, settings);
    if (ground == -std::numeric_limits<float>::infinity()) return;
    if (caster.bounds.max.y <= ground + kFlatHeight) return;
    const float height = std::max(caster.bounds.min.y - ground, 0.0f);
    const float fade = settings.shadowFadeHeight > 0.0f ? 1.0f - height / settings.shadowFadeHeight : 1.0f;
    if (fade <= 0.0f) return;
    const float opacity = settings.shadowStrength * fade * caster.renderer->material.color.w;
    int detail = 0;
    if (viewer) {
        const std::optional<int> seen = ShadowDetail(caster, ground, opacity, *viewer);
        if (!seen) return;
        detail = *seen;
    }
    _shadowBuckets[BucketOf(caster.renderer->mesh, detail)].push_back(
        {caster.model, glm::vec4(0.0f, 0.0f, 0.0f, 1.0f), glm::vec4(ground, opacity, 0.0f, 0.0f)});
    ++_casterCount;
}

// Top of the highest receiver straight below the caster's centre, else the default ground;
// minus infinity when the caster is under the default ground.
float DrawList::GroundBelow(const Caster& caster, const RenderSettings& settings) const {
    const glm::vec3 centre = caster.bounds.Center();
    const float bottom = caster.bounds.min.y + kRestTolerance;
    float best = -std::numeric_limits<float>::infinity();
    for (const Receiver& receiver : _receivers) {
        const Bounds& b = receiver.bounds;
        if (receiver.renderer == caster.renderer || b.max.y > bottom || b.max.y <= best) continue;
        if (centre.x < b.min.x || centre.x > b.max.x || centre.z < b.min.z || centre.z > b.max.z) continue;
        best = b.max.y;
    }
    if (best == -std::numeric_limits<float>::infinity() && settings.shadowGroundHeight <= bottom)
        best = settings.shadowGroundHeight;
    return best;
}

void DrawList::Flatten(Buckets& buckets, std::vector<DrawBatch>& batches) {
    batches.clear();
    for (std::size_t kind = 0; kind < kPrimitiveMeshCount; ++kind)
        for (int detail = 0; detail < Primitives::kDetailLevels; ++detail) {
            const std::vector<InstanceData>& bucket = buckets[BucketOf(static_cast<PrimitiveMesh>(kind), detail)];
            if (bucket.empty()) continue;
            batches.push_back({static_cast<PrimitiveMesh>(kind), detail, static_cast<std::uint32_t>(_instances.size()),
                               static_cast<std::uint32_t>(bucket.size())});
            _instances.insert(_instances.end(), bucket.begin(), bucket.end());
        }
}

}  // namespace engine
