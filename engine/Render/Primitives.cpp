#include "engine/Render/Primitives.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

namespace engine::Primitives {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kRingInnerRadius = 0.35f;

// How finely each level of detail cuts the round shapes. Segments stay multiples of 4 and rows
// even, so every level reaches the same bounds.
struct Tessellation {
    int segments;      // around the y axis of round shapes
    int sphereRows;    // from pole to pole
    int ringSegments;  // the ring is seen large under machines
};
constexpr Tessellation kTessellations[kDetailLevels] = {{24, 16, 48}, {16, 12, 32}, {12, 8, 24}, {8, 6, 16}, {4, 4, 8}};

// Widest gap between a level's straight edges and the round surface, as a fraction of its
// radius: a chord spanning the angle a falls short by 1 - cos(a / 2). On spheres the longest
// chords are the diagonals of the quads at the equator.
float RelativeError(PrimitiveMesh kind, int detail) {
    const Tessellation& t = kTessellations[detail];
    const auto chordGap = [](float angle) { return 1.0f - std::cos(0.5f * angle); };
    const float around = 2.0f * kPi / static_cast<float>(t.segments);
    switch (kind) {
        case PrimitiveMesh::Sphere:
        case PrimitiveMesh::Capsule:
            return chordGap(std::acos(std::cos(around) * std::cos(kPi / static_cast<float>(t.sphereRows))));
        case PrimitiveMesh::Cylinder: return chordGap(around);
        case PrimitiveMesh::Ring: return chordGap(2.0f * kPi / static_cast<float>(t.ringSegments));
        case PrimitiveMesh::Box:
        case PrimitiveMesh::Plane: return 0.0f;
    }
    return 0.0f;
}

// Where a round surface strays furthest from its flat faces, row by row: the gap at the centre of
// the row's faces (relative to the radius), and the surface's normal there.
struct RowGap {
    float gap;
    float across;  // of the normal, away from the y axis
    float along;   // of the normal, along the y axis
};

glm::vec3 OnUnitSphere(float polar, float azimuth) {
    return {std::sin(polar) * std::cos(azimuth), std::cos(polar), std::sin(polar) * std::sin(azimuth)};
}

// The gap at the centre of the circle through three points of the unit sphere, and its direction.
RowGap GapThrough(glm::vec3 a, glm::vec3 b, glm::vec3 c) {
    const glm::vec3 ab = b - a, ac = c - a;
    const glm::vec3 n = glm::cross(ab, ac);
    const glm::vec3 centre = a + (glm::cross(n, ab) * glm::dot(ac, ac) + glm::cross(ac, n) * glm::dot(ab, ab)) /
                                     (2.0f * glm::dot(n, n));
    const glm::vec3 normal = glm::normalize(centre);
    return {1.0f - glm::length(centre), glm::length(glm::vec2(normal.x, normal.z)), std::abs(normal.y)};
}

// The rows of the upper half of a sphere or capsule at `detail` (the lower half mirrors them); a
// capsule's band between its halves is straight along y and strays only across it.
std::vector<RowGap> RowGaps(PrimitiveMesh kind, int detail) {
    const Tessellation& t = kTessellations[detail];
    const float around = 2.0f * kPi / static_cast<float>(t.segments);
    const float step = kPi / static_cast<float>(t.sphereRows);
    std::vector<RowGap> rows;
    for (int i = 0; i < t.sphereRows / 2; ++i) {
        const float top = step * static_cast<float>(i), bottom = step * static_cast<float>(i + 1);
        // At the pole the row is a fan of triangles; below it, of quads on one circle each.
        const glm::vec3 third = i == 0 ? OnUnitSphere(bottom, around) : OnUnitSphere(top, around);
        rows.push_back(GapThrough(OnUnitSphere(top, 0.0f), OnUnitSphere(bottom, 0.0f), third));
    }
    if (kind == PrimitiveMesh::Capsule) rows.push_back({1.0f - std::cos(0.5f * around), 1.0f, 0.0f});
    return rows;
}

// How much the outline error shrinks for the stretched mesh against the mesh stretched by the
// larger of `across` and `along` everywhere: 1 when they are the same.
float StretchFactor(PrimitiveMesh kind, int detail, float across, float along) {
    const float larger = std::max(across, along);
    if (larger <= 0.0f || across == along) return 1.0f;
    switch (kind) {
        case PrimitiveMesh::Sphere:
        case PrimitiveMesh::Capsule: {
            static const auto gaps = [] {
                std::array<std::vector<RowGap>, 2 * kDetailLevels> all;
                for (int level = 0; level < kDetailLevels; ++level) {
                    all[static_cast<std::size_t>(level)] = RowGaps(PrimitiveMesh::Sphere, level);
                    all[static_cast<std::size_t>(kDetailLevels + level)] = RowGaps(PrimitiveMesh::Capsule, level);
                }
                return all;
            }();
            const auto& rows = gaps[static_cast<std::size_t>((kind == PrimitiveMesh::Capsule ? kDetailLevels : 0) + detail)];
            // A gap g along the unit normal n, stretched, is g / |n / stretch| along the stretched normal.
            float stretched = 0.0f, uniform = 0.0f;
            for (const RowGap& row : rows) {
                const float a = row.across / across, b = row.along / along;
                stretched = std::max(stretched, row.gap / std::sqrt(a * a + b * b));
                uniform = std::max(uniform, row.gap * larger);
            }
            return uniform > 0.0f ? std::min(stretched / uniform, 1.0f) : 1.0f;
        }
        // Round only about y: the gaps lie across it.
        case PrimitiveMesh::Cylinder:
        case PrimitiveMesh::Ring: return across / larger;
        case PrimitiveMesh::Box:
        case PrimitiveMesh::Plane: return 1.0f;
    }
    return 1.0f;
}

std::uint32_t AddVertex(MeshData& mesh, glm::vec3 position, glm::vec3 normal) {
    mesh.vertices.push_back({position, normal});
    return static_cast<std::uint32_t>(mesh.vertices.size() - 1);
}

// Adds the triangle turned so that its front faces the way its corners' normals point.
void AddTriangle(MeshData& mesh, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    const Vertex& va = mesh.vertices[a];
    const Vertex& vb = mesh.vertices[b];
    const Vertex& vc = mesh.vertices[c];
    const glm::vec3 face = glm::cross(vb.position - va.position, vc.position - va.position);
    if (glm::dot(face, va.normal + vb.normal + vc.normal) < 0.0f) std::swap(b, c);
    mesh.indices.insert(mesh.indices.end(), {a, b, c});
}

glm::vec3 AroundY(float angle, float radius, float y) {
    return {radius * std::cos(angle), y, radius * std::sin(angle)};
}

// One row of a shape of revolution: polar angle from +y and a vertical offset of the row.
struct Row {
    float polar;
    float yOffset;
};

// A sphere-like surface of radius 0.5 through the given rows, cut into `segments` around y;
// rows at a pole close with fans.
MeshData Revolve(const std::vector<Row>& rows, int segments) {
    MeshData mesh;
    const int columns = segments + 1;  // the seam column is doubled
    for (const Row& row : rows)
        for (int j = 0; j < columns; ++j) {
            const float azimuth = 2.0f * kPi * static_cast<float>(j) / static_cast<float>(segments);
            const glm::vec3 normal{std::sin(row.polar) * std::cos(azimuth), std::cos(row.polar),
                                   std::sin(row.polar) * std::sin(azimuth)};
            AddVertex(mesh, normal * 0.5f + glm::vec3(0.0f, row.yOffset, 0.0f), normal);
        }
    auto at = [&](std::size_t row, int column) { return static_cast<std::uint32_t>(row * columns + column); };
    for (std::size_t i = 0; i + 1 < rows.size(); ++i)
        for (int j = 0; j < segments; ++j) {
            const std::uint32_t a = at(i, j), b = at(i, j + 1), c = at(i + 1, j), d = at(i + 1, j + 1);
            const bool topPole = i == 0;
            const bool bottomPole = i + 2 == rows.size();
            if (!topPole) AddTriangle(mesh, a, b, d);
            if (!bottomPole) AddTriangle(mesh, a, d, c);
        }
    return mesh;
}

MeshData Box() {
    MeshData mesh;
    const glm::vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int axis = 0; axis < 3; ++axis)
        for (float side : {-1.0f, 1.0f}) {
            const glm::vec3 n = axes[axis] * side;
            const glm::vec3 u = axes[(axis + 1) % 3] * 0.5f;
            const glm::vec3 v = axes[(axis + 2) % 3] * 0.5f;
            const glm::vec3 centre = n * 0.5f;
            const std::uint32_t a = AddVertex(mesh, centre - u - v, n);
            const std::uint32_t b = AddVertex(mesh, centre + u - v, n);
            const std::uint32_t c = AddVertex(mesh, centre + u + v, n);
            const std::uint32_t d = AddVertex(mesh, centre - u + v, n);
            AddTriangle(mesh, a, b, c);
            AddTriangle(mesh, a, c, d);
        }
    return mesh;
}

MeshData Sphere(const Tessellation& t) {
    std::vector<Row> rows;
    for (int i = 0; i <= t.sphereRows; ++i)
        rows.push_back({kPi * static_cast<float>(i) / static_cast<float>(t.sphereRows), 0.0f});
    return Revolve(rows, t.segments);
}

// Two half spheres 1 apart, joined by the band between their equators.
MeshData Capsule(const Tessellation& t) {
    const int half = t.sphereRows / 2;
    std::vector<Row> rows;
    for (int i = 0; i <= half; ++i) rows.push_back({0.5f * kPi * static_cast<float>(i) / half, 0.5f});
    for (int i = 0; i <= half; ++i) rows.push_back({0.5f * kPi * (1.0f + static_cast<float>(i) / half), -0.5f});
    return Revolve(rows, t.segments);
}

MeshData Cylinder(const Tessellation& t) {
    MeshData mesh;
    const int segments = t.segments;
    for (int j = 0; j < segments; ++j) {
        const float a0 = 2.0f * kPi * static_cast<float>(j) / static_cast<float>(segments);
        const float a1 = 2.0f * kPi * static_cast<float>(j + 1) / static_cast<float>(segments);
        const std::uint32_t b0 = AddVertex(mesh, AroundY(a0, 0.5f, -1.0f), AroundY(a0, 1.0f, 0.0f));
        const std::uint32_t b1 = AddVertex(mesh, AroundY(a1, 0.5f, -1.0f), AroundY(a1, 1.0f, 0.0f));
        const std::uint32_t t0 = AddVertex(mesh, AroundY(a0, 0.5f, 1.0f), AroundY(a0, 1.0f, 0.0f));
        const std::uint32_t t1 = AddVertex(mesh, AroundY(a1, 0.5f, 1.0f), AroundY(a1, 1.0f, 0.0f));
        AddTriangle(mesh, b0, b1, t1);
        AddTriangle(mesh, b0, t1, t0);
    }
    for (float y : {-1.0f, 1.0f}) {
        const glm::vec3 n{0.0f, y, 0.0f};
        const std::uint32_t centre = AddVertex(mesh, n, n);
        const std::uint32_t first = static_cast<std::uint32_t>(mesh.vertices.size());
        for (int j = 0; j < segments; ++j)
            AddVertex(mesh, AroundY(2.0f * kPi * static_cast<float>(j) / static_cast<float>(segments), 0.5f, y), n);
        for (int j = 0; j < segments; ++j)
            AddTriangle(mesh, centre, first + j, first + (j + 1) % segments);
    }
    return mesh;
}

MeshData Plane() {
    MeshData mesh;
    const glm::vec3 up{0.0f, 1.0f, 0.0f};
    const std::uint32_t a = AddVertex(mesh, {-0.5f, 0.0f, -0.5f}, up);
    const std::uint32_t b = AddVertex(mesh, {0.5f, 0.0f, -0.5f}, up);
    const std::uint32_t c = AddVertex(mesh, {0.5f, 0.0f, 0.5f}, up);
    const std::uint32_t d = AddVertex(mesh, {-0.5f, 0.0f, 0.5f}, up);
    AddTriangle(mesh, a, b, c);
    AddTriangle(mesh, a, c, d);
    return mesh;
}

MeshData Ring(const Tessellation& t) {
    MeshData mesh;
    const glm::vec3 up{0.0f, 1.0f, 0.0f};
    const auto segments = static_cast<std::uint32_t>(t.ringSegments);
    for (std::uint32_t j = 0; j <= segments; ++j) {
        const float angle = 2.0f * kPi * static_cast<float>(j) / static_cast<float>(segments);
        AddVertex(mesh, AroundY(angle, kRingInnerRadius, 0.0f), up);
        AddVertex(mesh, AroundY(angle, 0.5f, 0.0f), up);
    }
    for (std::uint32_t j = 0; j < segments; ++j) {
        const std::uint32_t inner0 = 2 * j, outer0 = 2 * j + 1, inner1 = 2 * j + 2, outer1 = 2 * j + 3;
        AddTriangle(mesh, inner0, outer0, outer1);
        AddTriangle(mesh, inner0, outer1, inner1);
    }
    return mesh;
}

}  // namespace

MeshData Build(PrimitiveMesh kind, int detail) {
    const Tessellation& t = kTessellations[std::clamp(detail, 0, kDetailLevels - 1)];
    switch (kind) {
        case PrimitiveMesh::Box: return Box();
        case PrimitiveMesh::Sphere: return Sphere(t);
        case PrimitiveMesh::Cylinder: return Cylinder(t);
        case PrimitiveMesh::Capsule: return Capsule(t);
        case PrimitiveMesh::Plane: return Plane();
        case PrimitiveMesh::Ring: return Ring(t);
    }
    return {};
}

const MeshData& Shared(PrimitiveMesh kind, int detail) {
    static const auto meshes = [] {
        std::array<MeshData, kPrimitiveMeshCount * kDetailLevels> all;
        for (std::size_t k = 0; k < kPrimitiveMeshCount; ++k)
            for (int level = 0; level < kDetailLevels; ++level)
                all[k * kDetailLevels + static_cast<std::size_t>(level)] = Build(static_cast<PrimitiveMesh>(k), level);
        return all;
    }();
    return meshes[static_cast<std::size_t>(kind) * kDetailLevels +
                  static_cast<std::size_t>(std::clamp(detail, 0, kDetailLevels - 1))];
}

int DetailFor(PrimitiveMesh kind, float radiusPixels, float tolerancePixels) {
    return DetailFor(kind, radiusPixels, tolerancePixels, 1.0f, 1.0f);
}

int DetailFor(PrimitiveMesh kind, float radiusPixels, float tolerancePixels, float across, float along) {
    if (kind == PrimitiveMesh::Box || kind == PrimitiveMesh::Plane) return 0;
    int detail = 0;
    while (detail + 1 < kDetailLevels &&
           radiusPixels * RelativeError(kind, detail + 1) * StretchFactor(kind, detail + 1, across, along) <=
               tolerancePixels)
        ++detail;
    return detail;
}

Bounds LocalBounds(PrimitiveMesh kind) {
    switch (kind) {
        case PrimitiveMesh::Box:
        case PrimitiveMesh::Sphere: return {glm::vec3(-0.5f), glm::vec3(0.5f)};
        case PrimitiveMesh::Cylinder:
        case PrimitiveMesh::Capsule: return {{-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}};
        case PrimitiveMesh::Plane:
        case PrimitiveMesh::Ring: return {{-0.5f, 0.0f, -0.5f}, {0.5f, 0.0f, 0.5f}};
    }
    return {};
}

bool HasFlatFaces(PrimitiveMesh kind) {
    return kind == PrimitiveMesh::Box || kind == PrimitiveMesh::Plane || kind == PrimitiveMesh::Ring;
}

float LocalRadius(PrimitiveMesh kind) {
    switch (kind) {
        case PrimitiveMesh::Sphere:
        case PrimitiveMesh::Ring: return 0.5f;
        case PrimitiveMesh::Capsule: return 1.0f;
        case PrimitiveMesh::Box:
        case PrimitiveMesh::Cylinder:
        case PrimitiveMesh::Plane: return 0.5f * glm::length(LocalBounds(kind).Size());
    }
    return 0.0f;
}

}  // namespace engine::Primitives
