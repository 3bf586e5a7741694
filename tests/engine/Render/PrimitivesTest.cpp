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
    const char* name;
    PrimitiveMesh kind;
    bool closed;  // encloses a volume, so every edge joins two triangles
};

// Test output names the case.
inline void PrintTo(const PrimitiveCase& c, std::ostream* os) { *os << c.name; }

class PrimitiveMeshes : public ::testing::TestWithParam<PrimitiveCase> {
protected:
    const MeshData mesh = Primitives::Build(GetParam().kind);

    glm::vec3 Corner(std::size_t triangle, int corner) const {
        return mesh.vertices[mesh.indices[triangle * 3 + corner]].position;
    }
    std::size_t TriangleCount() const { return mesh.indices.size() / 3; }
};

TEST_P(PrimitiveMeshes, IndicesFormWholeTrianglesOverTheirOwnVertices) {
    ASSERT_FALSE(mesh.indices.empty());
    EXPECT_EQ(mesh.indices.size() % 3, 0u);
    for (std::uint32_t index : mesh.indices) ASSERT_LT(index, mesh.vertices.size());
}

TEST_P(PrimitiveMeshes, EveryTriangleFacesTheWayTheNormalsOfItsCornersPoint) {
    for (std::size_t t = 0; t < TriangleCount(); ++t) {
        const glm::vec3 face = glm::cross(Corner(t, 1) - Corner(t, 0), Corner(t, 2) - Corner(t, 0));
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
        if (GetParam().closed)
            ASSERT_GT(glm::dot(v.normal, v.position), 0.0f) << "normal points into the shape";
        else
            ASSERT_GT(v.normal.y, 0.999f) << "flat shapes face up";
    }
}

using ClosedPrimitiveMeshes = PrimitiveMeshes;

TEST_P(ClosedPrimitiveMeshes, HaveNoHolesAndOneWindingThroughout) {
    // Corners meet by position (seams repeat vertices); each directed edge must be met by
    // exactly one edge running the other way.
    using Key = std::tuple<long, long, long>;
    const auto key = [](glm::vec3 p) {
        return Key{std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f)};
    };
    std::map<std::pair<Key, Key>, int> edges;
    for (std::size_t t = 0; t < TriangleCount(); ++t)
        for (int i = 0; i < 3; ++i) ++edges[{key(Corner(t, i)), key(Corner(t, (i + 1) % 3))}];
    for (const auto& [edge, count] : edges) {
        ASSERT_EQ(count, 1) << "an edge is used twice in the same direction";
        const auto reverse = edges.find({edge.second, edge.first});
        ASSERT_TRUE(reverse != edges.end()) << "an edge borders a hole";
    }
}

TEST_P(PrimitiveMeshes, VerticesFillExactlyTheStatedBounds) {
    Bounds actual{glm::vec3(1e9f), glm::vec3(-1e9f)};
    for (const Vertex& v : mesh.vertices) {
        actual.min = glm::min(actual.min, v.position);
        actual.max = glm::max(actual.max, v.position);
    }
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
const auto kCaseName = [](const auto& info) { return std::string(info.param.name); };

INSTANTIATE_TEST_SUITE_P(Closed, PrimitiveMeshes, ::testing::ValuesIn(kClosed), kCaseName);
INSTANTIATE_TEST_SUITE_P(Flat, PrimitiveMeshes, ::testing::ValuesIn(kFlat), kCaseName);
INSTANTIATE_TEST_SUITE_P(Closed, ClosedPrimitiveMeshes, ::testing::ValuesIn(kClosed), kCaseName);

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
