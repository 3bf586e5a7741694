/*
 * Builds the primitive meshes at several levels of detail and checks them as plain geometry, with
 * no GL context. The parameterised fixture builds its mesh from the case before a test body runs,
 * and the tests then walk the index list three corners at a time. A second group judges
 * Primitives::DetailFor: it measures on the built meshes how far straight edges fall inside the
 * round surface and compares that, in pixels, with the tolerance. The tests share no mutable
 * state, so they can run in any order.
 */
#include <algorithm>
#include <cmath>
#include <map>
#include <ostream>
#include <string>
#include <tuple>

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include "engine/Render/Primitives.h"

namespace engine {
namespace {

struct PrimitiveCase {
    // Becomes part of the test's name, so it must be unique within its list and hold just letters,
    // digits and underscores, as GoogleTest demands.
    const char* name;
    PrimitiveMesh kind;
    bool closed;     // encloses a volume, so every edge joins two triangles
    int detail = 0;  // level of detail
};

// Test output names the case.
inline void PrintTo(const PrimitiveCase& c, std::ostream* os) { *os << c.name; }

class PrimitiveMeshes : public ::testing::TestWithParam<PrimitiveCase> {
protected:
    const MeshData mesh = Primitives::Build(GetParam().kind, GetParam().detail);

    // Goes through the index list, so triangle 2, corner 1 reads indices[7] and then that vertex.
    glm::vec3 Corner(std::size_t triangle, int corner) const {
        return mesh.vertices[mesh.indices[triangle * 3 + corner]].position;
    }
    // Whole triangles; the division would drop a leftover index, which is why another test checks
    // that the count is a multiple of 3.
    std::size_t TriangleCount() const { return mesh.indices.size() / 3; }
};

TEST_P(PrimitiveMeshes, IndicesFormWholeTrianglesOverTheirOwnVertices) {
    ASSERT_FALSE(mesh.indices.empty());
    EXPECT_EQ(mesh.indices.size() % 3, 0u);
    // Every other test looks vertices up through these indices, so one out of range would read
    // past the vertex array there.
    for (std::uint32_t index : mesh.indices) ASSERT_LT(index, mesh.vertices.size());
}

TEST_P(PrimitiveMeshes, EveryTriangleFacesTheWayTheNormalsOfItsCornersPoint) {
    for (std::size_t t = 0; t < TriangleCount(); ++t) {
        // The cross product follows the order of the corners: (0,0,0), (0,0,1), (1,0,0) gives
        // (0,1,0), facing up, and swapping the last two gives (0,-1,0). Its length is twice the
        // triangle's area.
        const glm::vec3 face = glm::cross(Corner(t, 1) - Corner(t, 0), Corner(t, 2) - Corner(t, 0));
        // Must come before the normalize below, which would divide by zero for a triangle with no
        // area.
        ASSERT_GT(glm::length(face), 1e-6f) << "triangle " << t << " has no area";
        for (int corner = 0; corner < 3; ++corner) {
            const glm::vec3 normal = mesh.vertices[mesh.indices[t * 3 + corner]].normal;
            ASSERT_GT(glm::dot(glm::normalize(face), normal), 0.0f) << "triangle " << t << " corner " << corner;
        }
    }
}

TEST_P(PrimitiveMeshes, NormalsAreUnitLongAndPointOutwards) {
    for (const Vertex& v : mesh.vertices) {
        ASSERT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
        // For a closed shape the position itself serves as the outward direction, which works
        // because these shapes surround the origin. A flat shape has no inside, so its normals are
        // held to +y instead.
        if (GetParam().closed)
            ASSERT_GT(glm::dot(v.normal, v.position), 0.0f) << "normal points into the shape";
        else
            ASSERT_GT(v.normal.y, 0.999f) << "flat shapes face up";
    }
}

using ClosedPrimitiveMeshes = PrimitiveMeshes;

// The alias gives the same fixture a second suite name, so this test can be instantiated for the
// closed shapes alone. A plane or ring has a rim whose edges belong to one triangle and would fail
// here.
TEST_P(ClosedPrimitiveMeshes, HaveNoHolesAndOneWindingThroughout) {
    // Corners meet by position (seams repeat vertices); each directed edge must be met by
    // exactly one edge running the other way.
    using Key = std::tuple<long, long, long>;
    // Rounds to steps of 0.0001 so that corners computed along different paths still compare
    // equal: 0.30002 and 0.29998 both become 3000.
    const auto key = [](glm::vec3 p) {
        return Key{std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f)};
    };
    // Counts directed edges: a triangle ABC adds AB, BC and CA, and a neighbour across AB wound
    // the same way adds BA.
    std::map<std::pair<Key, Key>, int> edges;
    for (std::size_t t = 0; t < TriangleCount(); ++t)
        for (int i = 0; i < 3; ++i) ++edges[{key(Corner(t, i)), key(Corner(t, (i + 1) % 3))}];
    for (const auto& [edge, count] : edges) {
        // A flipped triangle would run along a shared edge in the same direction as its neighbour
        // and raise the count to 2. As the reverse edge is in this map too, its own count is
        // checked on its turn.
        ASSERT_EQ(count, 1) << "an edge is used twice in the same direction";
        const auto reverse = edges.find({edge.second, edge.first});
        ASSERT_TRUE(reverse != edges.end()) << "an edge borders a hole";
    }
}

TEST_P(PrimitiveMeshes, VerticesFillExactlyTheStatedBounds) {
    // Starts inside out, with min above max, so the first vertex replaces both.
    Bounds actual{glm::vec3(1e9f), glm::vec3(-1e9f)};
    for (const Vertex& v : mesh.vertices) {
        actual.min = glm::min(actual.min, v.position);
        actual.max = glm::max(actual.max, v.position);
    }
    // LocalBounds is not told the level of detail, so coarser meshes must still reach the full
    // extents. A circle cut with no corner at x = 0.5, for example, would fall short.
    const Bounds stated = Primitives::LocalBounds(GetParam().kind);
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(actual.min[axis], stated.min[axis], 1e-5f) << "axis " << axis;
        EXPECT_NEAR(actual.max[axis], stated.max[axis], 1e-5f) << "axis " << axis;
    }
}

const PrimitiveCase kClosed[] = {{"Box", PrimitiveMesh::Box, true},
                                 {"Sphere", PrimitiveMesh::Sphere, true},
                                 {"Cylinder", PrimitiveMesh::Cylinder, true},
                                 {"Capsule", PrimitiveMesh::Capsule, true}};
const PrimitiveCase kFlat[] = {{"Plane", PrimitiveMesh::Plane, false}, {"Ring", PrimitiveMesh::Ring, false}};
// Generic over the case type, needing just a name field; GoogleTest joins the result to the test
// name after a slash.
const auto kCaseName = [](const auto& info) { return std::string(info.param.name); };

INSTANTIATE_TEST_SUITE_P(Closed, PrimitiveMeshes, ::testing::ValuesIn(kClosed), kCaseName);
INSTANTIATE_TEST_SUITE_P(Flat, PrimitiveMeshes, ::testing::ValuesIn(kFlat), kCaseName);
// The closed list runs through both suites, the flat one through the general suite alone. Prefixes
// may repeat here because the suite names differ.
INSTANTIATE_TEST_SUITE_P(Closed, ClosedPrimitiveMeshes, ::testing::ValuesIn(kClosed), kCaseName);

// Every coarser level of the round shapes is as sound a mesh as the full one.
const PrimitiveCase kCoarseClosed[] = {
    {"Sphere1", PrimitiveMesh::Sphere, true, 1},     {"Sphere2", PrimitiveMesh::Sphere, true, 2},
    {"Sphere3", PrimitiveMesh::Sphere, true, 3},     {"Cylinder1", PrimitiveMesh::Cylinder, true, 1},
    {"Cylinder2", PrimitiveMesh::Cylinder, true, 2}, {"Cylinder3", PrimitiveMesh::Cylinder, true, 3},
    {"Capsule1", PrimitiveMesh::Capsule, true, 1},   {"Capsule2", PrimitiveMesh::Capsule, true, 2},
    {"Capsule3", PrimitiveMesh::Capsule, true, 3}};
const PrimitiveCase kCoarseFlat[] = {{"Ring1", PrimitiveMesh::Ring, false, 1},
                                     {"Ring2", PrimitiveMesh::Ring, false, 2},
                                     {"Ring3", PrimitiveMesh::Ring, false, 3}};

INSTANTIATE_TEST_SUITE_P(CoarseClosed, PrimitiveMeshes, ::testing::ValuesIn(kCoarseClosed), kCaseName);
INSTANTIATE_TEST_SUITE_P(CoarseFlat, PrimitiveMeshes, ::testing::ValuesIn(kCoarseFlat), kCaseName);
// The prefix must differ from the "Closed" one already used on this suite, or the test names would
// clash.
INSTANTIATE_TEST_SUITE_P(CoarseClosed, ClosedPrimitiveMeshes, ::testing::ValuesIn(kCoarseClosed), kCaseName);

std::size_t TrianglesOf(PrimitiveMesh kind, int detail) { return Primitives::Build(kind, detail).indices.size() / 3; }

TEST(PrimitiveDetail, EachLevelOfARoundShapeHasFewerTrianglesThanTheOneBefore) {
    // Each level is compared with its finer neighbour, which makes the whole sequence strictly
    // decreasing.
    for (PrimitiveMesh kind : {PrimitiveMesh::Sphere, PrimitiveMesh::Cylinder, PrimitiveMesh::Capsule, PrimitiveMesh::Ring})
        for (int detail = 1; detail < Primitives::kDetailLevels; ++detail)
            EXPECT_LT(TrianglesOf(kind, detail), TrianglesOf(kind, detail - 1))
                << "mesh " << static_cast<int>(kind) << " level " << detail;
}

TEST(PrimitiveDetail, BoxesAndPlanesAreTheSameAtEveryLevelAndAlwaysChosenWhole) {
    for (PrimitiveMesh kind : {PrimitiveMesh::Box, PrimitiveMesh::Plane}) {
        EXPECT_EQ(TrianglesOf(kind, Primitives::kDetailLevels - 1), TrianglesOf(kind, 0));
        // Half a pixel is small enough to push a round shape to a coarse level, but these shapes
        // have no curve to simplify, so level 0 is expected.
        EXPECT_EQ(Primitives::DetailFor(kind, 0.5f, 0.35f), 0);
    }
}

// How far the straight edges between corners on the round surface fall inside it, as a
// fraction of its radius: the most a level's outline can stray from the true shape.
float WidestGap(PrimitiveMesh kind, int detail) {
    const MeshData mesh = Primitives::Build(kind, detail);
    // Distance from the centre (sphere) or from the axis (cylinder side, ring's outer rim).
    const auto radial = [kind](glm::vec3 p) {
        // The y part is left out for the other shapes, since their roundness is about the y axis.
        return kind == PrimitiveMesh::Sphere ? glm::length(p) : glm::length(glm::vec2(p.x, p.z));
    };
    float widest = 0.0f;
    for (std::size_t i = 0; i < mesh.indices.size(); i += 3)
        for (int corner = 0; corner < 3; ++corner) {
            const glm::vec3 a = mesh.vertices[mesh.indices[i + corner]].position;
            const glm::vec3 b = mesh.vertices[mesh.indices[i + (corner + 1) % 3]].position;
            // Skips an edge unless both ends lie on the round surface of radius 0.5. A ring's
            // inner rim at 0.35 or a cap's centre would otherwise count as a huge gap.
            if (std::abs(radial(a) - 0.5f) > 1e-4f || std::abs(radial(b) - 0.5f) > 1e-4f) continue;
            // The edge's midpoint is where it lies deepest. With 8 sides its distance is 0.5 *
            // cos(22.5°) = 0.462, a gap of 0.076 of the radius, or 0.76 px for a shape of radius
            // 10 px.
            widest = std::max(widest, (0.5f - radial(0.5f * (a + b))) / 0.5f);
        }
    return widest;
}

// A shape of some size on screen, and the level it is given.
struct DetailCase {
    const char* name;
    PrimitiveMesh kind;
    // Multiplies the fraction from WidestGap to give the gap in pixels.
    float radiusPixels;
    int expected;
};

// Test output names the case.
inline void PrintTo(const DetailCase& c, std::ostream* os) { *os << c.name; }

class DetailChoice : public ::testing::TestWithParam<DetailCase> {};

// Checks the choice from both sides: the chosen level must stay within the tolerance and the next
// coarser one must exceed it. The expected number guards against the meshes and the choice
// drifting together.
TEST_P(DetailChoice, TheCoarsestLevelWhoseOutlineStaysWithinTheToleranceIsChosen) {
    const DetailCase& c = GetParam();
    constexpr float kTolerance = 0.35f;
    const int detail = Primitives::DetailFor(c.kind, c.radiusPixels, kTolerance);
    EXPECT_EQ(detail, c.expected);
    // The full tessellation is the finest there is, whatever the size.
    if (detail > 0) {
        EXPECT_LE(WidestGap(c.kind, detail) * c.radiusPixels, kTolerance + 1e-3f);
    }
    // The coarsest level has no successor to compare with.
    if (detail + 1 < Primitives::kDetailLevels) {
        EXPECT_GT(WidestGap(c.kind, detail + 1) * c.radiusPixels, kTolerance) << "a coarser level would do";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, DetailChoice,
    ::testing::Values(DetailCase{"ALargeSphereKeepsEveryTriangle", PrimitiveMesh::Sphere, 300.0f, 0},
                      DetailCase{"ASphereJustTooLargeForTheNextLevel", PrimitiveMesh::Sphere, 13.5f, 0},
                      DetailCase{"AMiddleSizedSphere", PrimitiveMesh::Sphere, 10.0f, 1},
                      DetailCase{"ASmallSphere", PrimitiveMesh::Sphere, 5.0f, 2},
                      DetailCase{"AVerySmallSphere", PrimitiveMesh::Sphere, 2.0f, 3},
                      DetailCase{"ATinySphere", PrimitiveMesh::Sphere, 0.2f, 4},
                      DetailCase{"ALargeCylinder", PrimitiveMesh::Cylinder, 40.0f, 0},
                      DetailCase{"AMiddleSizedCylinder", PrimitiveMesh::Cylinder, 14.0f, 1},
                      DetailCase{"ASmallCylinder", PrimitiveMesh::Cylinder, 3.0f, 3},
                      DetailCase{"ALargeRing", PrimitiveMesh::Ring, 100.0f, 0},
                      DetailCase{"AMiddleSizedRing", PrimitiveMesh::Ring, 50.0f, 1},
                      DetailCase{"ASmallRing", PrimitiveMesh::Ring, 15.0f, 3}),
    [](const auto& info) { return std::string(info.param.name); });

// The radius in pixels already includes the scale, so equal scales must cancel out, whether 0.1 or
// 3, and give the same answer as leaving them off.
TEST(PrimitiveDetail, AShapeStretchedAlikeEveryWayGetsTheLevelOfItsLargestScale) {
    for (PrimitiveMesh kind : {PrimitiveMesh::Sphere, PrimitiveMesh::Cylinder, PrimitiveMesh::Capsule, PrimitiveMesh::Ring})
        for (float pixels : {0.5f, 2.0f, 3.5f, 5.0f, 8.0f, 12.9f, 13.5f, 20.0f, 60.0f, 300.0f})
            for (float scale : {0.1f, 1.0f, 3.0f})
                EXPECT_EQ(Primitives::DetailFor(kind, pixels, 0.35f, scale, scale), Primitives::DetailFor(kind, pixels, 0.35f))
                    << "mesh " << static_cast<int>(kind) << " at " << pixels << " px";
}

// The widest gap between the straight edges of a sphere's level and the round surface, once the
// sphere is stretched by `across` in x and z and `along` in y, seen at `pixelsPerMetre` (px).
float WidestStretchedGap(int detail, float across, float along, float pixelsPerMetre) {
    const MeshData mesh = Primitives::Build(PrimitiveMesh::Sphere, detail);
    const glm::vec3 stretch(across, along, across);
    float widest = 0.0f;
    for (std::size_t i = 0; i < mesh.indices.size(); i += 3)
        for (int corner = 0; corner < 3; ++corner) {
            // A sphere has no caps or inner rim, so unlike WidestGap no edge is skipped.
            const glm::vec3 middle = 0.5f * (mesh.vertices[mesh.indices[i + corner]].position +
                                             mesh.vertices[mesh.indices[i + (corner + 1) % 3]].position);
            // On a sphere the direction from the centre is also the surface normal. Dividing it by
            // the stretch below turns it into the stretched surface's normal, and the division by
            // its length rescales the distance: a stretch of 2 all round gives length 0.5,
            // doubling the gap.
            const glm::vec3 normal = glm::normalize(middle);
            // The gap along the normal, stretched, and measured along the stretched surface's normal.
            const float gap = (0.5f - glm::length(middle)) / glm::length(normal / stretch);
            widest = std::max(widest, gap * pixelsPerMetre);
        }
    return widest;
}

// A sphere stretched unevenly, the size of its largest axis on screen, and how coarse it may get.
struct StretchCase {
    const char* name;
    float across, along;  // scales about y and along it
    float radiusPixels;   // half its largest axis on screen
    // Added to the uniform level. It is 0 for the flat shape because normals at its rim point
    // along the wide axes, where gaps keep the full stretch.
    int coarserBy;        // levels past the one its largest scale alone would get
};

// Test output names the case.
inline void PrintTo(const StretchCase& c, std::ostream* os) { *os << c.name; }

class StretchedDetail : public ::testing::TestWithParam<StretchCase> {};

// Compares the level chosen with both scales to the one chosen for the same size on screen without
// them, then measures the real gap on the stretched mesh.
TEST_P(StretchedDetail, AShapeStretchedOneWayIsCutForItsCurvesAndItsOutlineStaysWithinTheTolerance) {
    const StretchCase& c = GetParam();
    constexpr float kTolerance = 0.35f;
    const int uniform = Primitives::DetailFor(PrimitiveMesh::Sphere, c.radiusPixels, kTolerance);
    const int detail = Primitives::DetailFor(PrimitiveMesh::Sphere, c.radiusPixels, kTolerance, c.across, c.along);
    EXPECT_EQ(detail, uniform + c.coarserBy);
    // The unscaled radius is 0.5, so the largest half axis in metres is half the larger scale. For
    // the limb that is 0.08 m shown as 13 px, or 162.5 px per metre.
    const float pixelsPerMetre = c.radiusPixels / (0.5f * std::max(c.across, c.along));
    if (detail > 0) {
        EXPECT_LE(WidestStretchedGap(detail, c.across, c.along, pixelsPerMetre), kTolerance + 1e-3f);
    }
}

// The needle gains most: 40 px along its length is 80 px per metre, so it is just 2 px from axis
// to side, and the long curves there tolerate far fewer edges.
INSTANTIATE_TEST_SUITE_P(
    Stretches, StretchedDetail,
    ::testing::Values(StretchCase{"TallAndThinLikeALimb", 0.11f, 0.16f, 13.0f, 1},
                      StretchCase{"TallAndThinAndSmall", 0.11f, 0.16f, 4.5f, 1},
                      StretchCase{"FlatAndWideCurvesMostAtItsRim", 1.0f, 0.3f, 12.0f, 0},
                      StretchCase{"BarelyStretched", 1.0f, 0.98f, 13.5f, 0},
                      StretchCase{"ThinNeedle", 0.05f, 1.0f, 40.0f, 3}),
    [](const auto& info) { return std::string(info.param.name); });

// The vertices may lie on two circles alone, of radius 0.35 and 0.5, and 0.35 / 0.5 gives the 0.7.
TEST(RingMesh, IsAnAnnulusWithAHoleOfSevenTenthsItsDiameter) {
    const MeshData ring = Primitives::Build(PrimitiveMesh::Ring);
    for (const Vertex& v : ring.vertices) {
        const float radius = glm::length(glm::vec2(v.position.x, v.position.z));
        EXPECT_TRUE(std::abs(radius - 0.35f) < 1e-5f || std::abs(radius - 0.5f) < 1e-5f) << radius;
        EXPECT_EQ(v.position.y, 0.0f);
    }
}

}  // namespace
}  // namespace engine
