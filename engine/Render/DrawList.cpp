#include "engine/Render/DrawList.h"

#include <algorithm>
#include <limits>

#include "engine/Core/GameObject.h"
#include "engine/Render/LineRenderer.h"
#include "engine/Render/MeshRenderer.h"
#include "engine/Render/Primitives.h"

namespace engine {

namespace {
// A caster resting on a surface may dip into it this much and still stand on it (m).
constexpr float kRestTolerance = 0.05f;
// Casters no taller than this above their ground are flat on it and throw nothing (m).
constexpr float kFlatHeight = 0.01f;
}  // namespace

void DrawList::Build(const Scene& scene, const RenderSettings& settings) {
    for (auto* buckets : {&_opaqueBuckets, &_transparentBuckets, &_shadowBuckets})
        for (auto& bucket : *buckets) bucket.clear();
    _receivers.clear();
    _casters.clear();
    _rendererCount = 0;

    for (const MeshRenderer* renderer : MeshRenderer::Live()) {
        if (&renderer->gameObject().scene() != &scene || !renderer->IsLive()) continue;
        const glm::vec4 color = renderer->material.color;
        if (color.w <= 0.0f) continue;
        ++_rendererCount;
        const glm::mat4 model = renderer->transform().LocalToWorld();
        const auto kind = static_cast<std::size_t>(renderer->mesh);
        Buckets& buckets = color.w < 1.0f ? _transparentBuckets : _opaqueBuckets;
        buckets[kind].push_back({model, color, glm::vec4(0.0f)});
        if (!settings.shadows || (!renderer->castShadow && !renderer->receiveShadows)) continue;
        const Bounds bounds = Primitives::LocalBounds(renderer->mesh).Transformed(model);
        if (renderer->receiveShadows) _receivers.push_back({bounds, renderer});
        if (renderer->castShadow) _casters.push_back({bounds, renderer, model});
    }

    // Lines are strips of boxes; they throw no shadow.
    for (const LineRenderer* line : LineRenderer::Live()) {
        if (&line->gameObject().scene() != &scene || !line->IsLive() || line->color.w <= 0.0f) continue;
        ++_rendererCount;
        Buckets& buckets = line->color.w < 1.0f ? _transparentBuckets : _opaqueBuckets;
        for (const glm::mat4& model : line->SegmentModels())
            buckets[static_cast<std::size_t>(PrimitiveMesh::Box)].push_back({model, line->color, glm::vec4(0.0f)});
    }

    _casterCount = 0;
    for (const Caster& caster : _casters) AddShadow(caster, settings);

    _instances.clear();
    Flatten(_opaqueBuckets, _opaque);
    Flatten(_shadowBuckets, _shadows);
    Flatten(_transparentBuckets, _transparent);
}

void DrawList::AddShadow(const Caster& caster, const RenderSettings& settings) {
    const float ground = GroundBelow(caster, settings);
    if (ground == -std::numeric_limits<float>::infinity()) return;
    if (caster.bounds.max.y <= ground + kFlatHeight) return;
    const float height = std::max(caster.bounds.min.y - ground, 0.0f);
    const float fade = settings.shadowFadeHeight > 0.0f ? 1.0f - height / settings.shadowFadeHeight : 1.0f;
    if (fade <= 0.0f) return;
    const float opacity = settings.shadowStrength * fade * caster.renderer->material.color.w;
    _shadowBuckets[static_cast<std::size_t>(caster.renderer->mesh)].push_back(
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
    for (std::size_t kind = 0; kind < kPrimitiveMeshCount; ++kind) {
        const std::vector<InstanceData>& bucket = buckets[kind];
        if (bucket.empty()) continue;
        batches.push_back({static_cast<PrimitiveMesh>(kind), static_cast<std::uint32_t>(_instances.size()),
                           static_cast<std::uint32_t>(bucket.size())});
        _instances.insert(_instances.end(), bucket.begin(), bucket.end());
    }
}

}  // namespace engine
