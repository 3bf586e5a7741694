#include "engine/Render/DrawList.h"

#include <algorithm>
#include <cstddef>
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

// The distinct corners of every mesh at every level, bucket by bucket.
const std::vector<glm::vec3>& CornersOf(PrimitiveMesh mesh, int detail) {
    static const auto corners = [] {
        std::array<std::vector<glm::vec3>, kPrimitiveMeshCount * Primitives::kDetailLevels> all;
        for (std::size_t kind = 0; kind < kPrimitiveMeshCount; ++kind)
            for (int level = 0; level < Primitives::kDetailLevels; ++level) {
                std::vector<glm::vec3>& list = all[BucketOf(static_cast<PrimitiveMesh>(kind), level)];
                for (const Vertex& v : Primitives::Shared(static_cast<PrimitiveMesh>(kind), level).vertices)
                    list.push_back(v.position);
                const auto before = [](glm::vec3 a, glm::vec3 b) {
                    return a.x != b.x ? a.x < b.x : a.y != b.y ? a.y < b.y : a.z < b.z;
                };
                std::sort(list.begin(), list.end(), before);
                list.erase(std::unique(list.begin(), list.end()), list.end());
            }
        return all;
    }();
    return corners[BucketOf(mesh, detail)];
}

// Shapes whose flattened mesh covers exactly the convex outline of its flattened corners.
bool IsConvex(PrimitiveMesh mesh) {
    return mesh == PrimitiveMesh::Box || mesh == PrimitiveMesh::Sphere || mesh == PrimitiveMesh::Cylinder ||
           mesh == PrimitiveMesh::Capsule;
}

float Cross(glm::vec2 o, glm::vec2 a, glm::vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// The convex hull of `points` (monotone chain), counter-clockwise, without points on its edges.
void ConvexHull(const std::vector<glm::vec2>& points, std::vector<std::uint32_t>& order, std::vector<std::uint32_t>& hull) {
    hull.clear();
    if (points.size() < 3) return;
    order.resize(points.size());
    for (std::uint32_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
        return points[a].x != points[b].x ? points[a].x < points[b].x : points[a].y < points[b].y;
    });
    hull.assign(2 * order.size(), 0);
    std::size_t k = 0;
    for (std::uint32_t i : order) {  // lower chain
        while (k >= 2 && Cross(points[hull[k - 2]], points[hull[k - 1]], points[i]) <= 0.0f) --k;
        hull[k++] = i;
    }
    for (std::size_t j = order.size() - 1, lower = k + 1; j-- > 0;) {  // upper chain
        const std::uint32_t i = order[j];
        while (k >= lower && Cross(points[hull[k - 2]], points[hull[k - 1]], points[i]) <= 0.0f) --k;
        hull[k++] = i;
    }
    hull.resize(k > 1 ? k - 1 : k);  // the last point is the first
}

// How many renderers ahead of the one worked out their memory is asked for: the renderer's first
// (the object's address is read from it), then its object with the transform.
constexpr std::size_t kPrefetchRenderer = 8;
constexpr std::size_t kPrefetchObject = 4;

void Prefetch(const void* at, std::size_t bytes) {
    constexpr std::size_t kCacheLine = 64;
    const char* const first = static_cast<const char*>(at);
    for (std::size_t offset = 0; offset < bytes; offset += kCacheLine) __builtin_prefetch(first + offset);
}

// Longest of the model's axes: the unit mesh times this holds the drawn one.
float LargestScale(const glm::mat4& model) {
    return std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                     glm::length(glm::vec3(model[2]))});
}

// How far the model stretches the unit mesh about its y axis (the larger of x and z) and along it;
// the largest scale for both when its axes do not stay square (a parent's stretch shears them).
glm::vec2 Stretch(const glm::mat4& model, float largest) {
    const glm::vec3 x(model[0]), y(model[1]), z(model[2]);
    const float sx = glm::length(x), sy = glm::length(y), sz = glm::length(z);
    constexpr float kSquare = 1e-4f;
    if (std::abs(glm::dot(x, y)) > kSquare * sx * sy || std::abs(glm::dot(y, z)) > kSquare * sy * sz ||
        std::abs(glm::dot(x, z)) > kSquare * sx * sz)
        return glm::vec2(largest);
    return {std::max(sx, sz), sy};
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
    const glm::vec2 stretch = Stretch(model, scale);
    return Primitives::DetailFor(mesh, pixels, kOutlineTolerance, stretch.x, stretch.y);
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
    const glm::vec2 stretch = Stretch(caster.model, 2.0f * caster.shapeRadius);
    return Primitives::DetailFor(caster.renderer->mesh, pixels, kOutlineTolerance / std::max(opacity, 1e-3f), stretch.x,
                                 stretch.y);
}

void DrawList::Build(const Scene& scene, const RenderSettings& settings) { Collect(scene, settings, nullptr); }

void DrawList::Build(const Scene& scene, const RenderSettings& settings, const FrameView& view) {
    const Viewer viewer{ViewFrustum(view.viewProjection, view.cameraPosition, view.height), view.shadowDirection};
    Collect(scene, settings, &viewer);
}

void DrawList::Collect(const Scene& scene, const RenderSettings& settings, const Viewer* viewer) {
    for (auto* buckets : {&_opaqueBuckets, &_transparentBuckets, &_shadowBuckets, &_outlinedBuckets})
        for (auto& bucket : *buckets) bucket.clear();
    _outlines.vertices.clear();
    _outlines.indices.clear();
    _receivers.clear();
    _casters.clear();
    _rendererCount = 0;
    _culledCount = 0;

    const std::vector<MeshRenderer*>& live = MeshRenderer::Live();
    for (std::size_t i = 0; i < live.size(); ++i) {
        // Renderers, their objects and their transforms lie apart on the heap, and between frames
        // the driver's threads push them out of the cache: while this one is worked out, the
        // renderers a few places on are asked for, and the objects of those nearer.
        if (i + kPrefetchRenderer < live.size()) Prefetch(live[i + kPrefetchRenderer], sizeof(MeshRenderer));
        if (i + kPrefetchObject < live.size()) Prefetch(&live[i + kPrefetchObject]->gameObject(), sizeof(GameObject));
        const MeshRenderer* renderer = live[i];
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
    _knownHulls.resize(_casters.size());
    for (std::size_t i = 0; i < _casters.size(); ++i) AddShadow(i, settings, viewer);

    _instances.clear();
    Flatten(_opaqueBuckets, _opaque);
    Flatten(_shadowBuckets, _shadows, &_outlinedBuckets);
    Flatten(_transparentBuckets, _transparent);
}

void DrawList::AddShadow(std::size_t index, const RenderSettings& settings, const Viewer* viewer) {
    const Caster& caster = _casters[index];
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
    const bool outlined = viewer && settings.shadowOutlines && AddOutline(index, detail, ground, opacity, *viewer);
    (outlined ? _outlinedBuckets : _shadowBuckets)[BucketOf(caster.renderer->mesh, detail)].push_back(
        {caster.model, glm::vec4(0.0f, 0.0f, 0.0f, 1.0f), glm::vec4(ground, opacity, 0.0f, 0.0f)});
    ++_casterCount;
}

// Adds the outline of the caster's shadow when its mesh is convex and wholly above the ground: the
// flattening is then one affine map, and the flattened mesh covers exactly the convex hull of its
// corners. The hull's corners are corners of the mesh, so the GPU puts them where it puts them in
// the whole mesh flattened; its edges are edges of that mesh, and the same pixels are covered.
bool DrawList::AddOutline(std::size_t index, int detail, float ground, float opacity, const Viewer& viewer) {
    const Caster& caster = _casters[index];
    if (!IsConvex(caster.renderer->mesh) || caster.bounds.min.y < ground) return false;
    const std::vector<glm::vec3>& corners = CornersOf(caster.renderer->mesh, detail);
    const glm::vec3 light = viewer.shadowDirection;
    // Most casters stand still: the hull of the caster in the same place in the list last frame
    // serves again when nothing it depends on has changed.
    KnownHull& known = _knownHulls[index];
    if (known.renderer != caster.renderer || known.mesh != caster.renderer->mesh || known.detail != detail ||
        known.model != caster.model || known.ground != ground || known.light != light) {
        known = {caster.renderer, caster.renderer->mesh, detail, caster.model, ground, light, std::move(known.corners)};
        const glm::vec2 slide = glm::vec2(light.x, light.z) / -light.y;
        _flattened.clear();
        for (const glm::vec3& corner : corners) {
            const glm::vec3 world(caster.model * glm::vec4(corner, 1.0f));
            _flattened.push_back(glm::vec2(world.x, world.z) + slide * (world.y - ground));
        }
        ConvexHull(_flattened, _hullOrder, known.corners);
    }
    if (known.corners.size() < 3) return false;
    const auto base = static_cast<std::uint32_t>(_outlines.vertices.size());
    const glm::vec4 shadow(ground, opacity, 0.0f, 0.0f);
    for (std::uint32_t i : known.corners) _outlines.vertices.push_back({corners[i], caster.model, shadow});
    // The hull turns counter-clockwise on (x, z), which faces down: the fan is turned back so that
    // its front faces up, as MeshData's do.
    const auto count = static_cast<std::uint32_t>(known.corners.size());
    for (std::uint32_t i = 1; i + 1 < count; ++i)
        _outlines.indices.insert(_outlines.indices.end(), {base, base + i + 1, base + i});
    return true;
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

void DrawList::Flatten(Buckets& buckets, std::vector<DrawBatch>& batches, const Buckets* outlined) {
    batches.clear();
    static const std::vector<InstanceData> kNone;
    for (std::size_t kind = 0; kind < kPrimitiveMeshCount; ++kind)
        for (int detail = 0; detail < Primitives::kDetailLevels; ++detail) {
            const std::size_t at = BucketOf(static_cast<PrimitiveMesh>(kind), detail);
            const std::vector<InstanceData>& whole = buckets[at];
            const std::vector<InstanceData>& byOutline = outlined ? (*outlined)[at] : kNone;
            if (whole.empty() && byOutline.empty()) continue;
            batches.push_back({static_cast<PrimitiveMesh>(kind), detail, static_cast<std::uint32_t>(_instances.size()),
                               static_cast<std::uint32_t>(whole.size() + byOutline.size()),
                               static_cast<std::uint32_t>(byOutline.size())});
            _instances.insert(_instances.end(), whole.begin(), whole.end());
            _instances.insert(_instances.end(), byOutline.begin(), byOutline.end());
        }
}

}  // namespace engine
