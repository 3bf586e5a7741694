/*
 * Builds draw lists from small scenes and checks which shapes and shadows get in, how they are
 * grouped into batches and how finely they are cut. A test adds renderers, calls Build, then reads
 * batches that point into a common array of instances by first index and count. Built without a
 * view, a list keeps all live visible shapes at full detail; with one, culling and detail levels
 * come into play. The fixtures build on each other: plain scenes first, then scenes with a camera,
 * then tables of cases for ground, culling and outlines.
 */
#include <optional>
#include <ostream>
#include <string>

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include "engine/Render/Camera.h"
#include "engine/Render/DrawList.h"
#include "engine/Render/FrameView.h"
#include "engine/Render/MeshRenderer.h"
#include "engine/Render/Primitives.h"
#include "tests/engine/Core/EngineFixture.h"

namespace engine {
namespace {

class DrawLists : public test::EngineTest {
protected:
    MeshRenderer& Add(PrimitiveMesh mesh, glm::vec3 position, glm::vec3 scale = glm::vec3(1.0f),
                      glm::vec4 color = glm::vec4(1.0f)) {
        GameObject& object = Create("Shape");
        object.transform().SetPosition(position);
        object.transform().SetLocalScale(scale);
        return object.AddComponent<MeshRenderer>(mesh, color);
    }

    // Instances per mesh in one list of batches, as "Box x2, Sphere x1".
    std::string Describe(const std::vector<DrawBatch>& batches) const {
        // Indexed by the enum's integer value, so the order must match PrimitiveMesh. The same
        // table is repeated in DescribeDetail.
        static const char* names[] = {"Box", "Sphere", "Cylinder", "Capsule", "Plane", "Ring"};
        std::string text;
        for (const DrawBatch& b : batches)
            text += (text.empty() ? "" : ", ") + std::string(names[static_cast<int>(b.mesh)]) + " x" +
                    std::to_string(b.count);
        return text;
    }

    // The one shadow in the list (ground height, opacity), or none.
    std::optional<glm::vec2> OnlyShadow() const {
        if (list.Shadows().empty()) return std::nullopt;
        // These checks do not stop the test, so a wrong count is reported and the first shadow is
        // still returned.
        EXPECT_EQ(list.Shadows().size(), 1u);
        EXPECT_EQ(list.Shadows()[0].count, 1u);
        // A batch holds no instance data itself: its first index leads to the entry in the shared
        // array, of which the first two shadow components are kept.
        return glm::vec2(list.Instances()[list.Shadows()[0].first].shadow);
    }

    RenderSettings settings;
    // Build can be called again on the same list, as the test that switches shadows off does; the
    // checks then see the new result.
    DrawList list;
};

TEST_F(DrawLists, LiveRenderersAreBatchedByMeshWithSeeThroughOnesApart) {
    Add(PrimitiveMesh::Sphere, {0, 1, 0});
    Add(PrimitiveMesh::Box, {1, 1, 0});
    Add(PrimitiveMesh::Box, {2, 1, 0});
    Add(PrimitiveMesh::Box, {3, 1, 0}, glm::vec3(1.0f), {1, 1, 1, 0.5f});
    Add(PrimitiveMesh::Box, {4, 1, 0}, glm::vec3(1.0f), {1, 1, 1, 0.0f});  // invisible
    Add(PrimitiveMesh::Box, {5, 1, 0}).SetEnabled(false);
    Add(PrimitiveMesh::Sphere, {6, 1, 0}).gameObject().SetActive(false);

    list.Build(scene(), settings);

    // The sphere was added first yet comes second, so batches follow the mesh and not the order of
    // creation.
    EXPECT_EQ(Describe(list.Opaque()), "Box x2, Sphere x1");
    EXPECT_EQ(Describe(list.Transparent()), "Box x1");
    // Two opaque boxes, one sphere and one see-through box. The invisible, the disabled and the
    // inactive renderer are not counted.
    EXPECT_EQ(list.RendererCount(), 4u);
    const InstanceData& sphere = list.Instances()[list.Opaque()[1].first];
    // Column 3 of a glm matrix holds the translation, which identifies the sphere.
    EXPECT_EQ(glm::vec3(sphere.model[3]), glm::vec3(0, 1, 0));
}

// A 1 m box dropped at various places over a 4 x 2 x 4 m platform whose top is at y = 2.
struct ShadowCase {
    const char* name;
    PrimitiveMesh caster;
    glm::vec3 position;
    std::optional<float> expectedGround;  // none: no shadow
    float expectedHeight = 0.0f;          // of the caster's bottom above that ground (m)
};

// Test output names the case.
inline void PrintTo(const ShadowCase& c, std::ostream* os) { *os << c.name; }

class ShadowGround : public DrawLists, public ::testing::WithParamInterface<ShadowCase> {};

TEST_P(ShadowGround, ACasterThrowsItsShadowOnTheHighestReceiverBelowIt) {
    const ShadowCase& c = GetParam();
    MeshRenderer& platform = Add(PrimitiveMesh::Box, {0, 1, 0}, {4, 2, 4});
    platform.receiveShadows = true;
    // Keeps the platform's own shadow out, so the one shadow found must belong to the caster.
    platform.castShadow = false;
    Add(c.caster, c.position);

    list.Build(scene(), settings);

    const std::optional<glm::vec2> shadow = OnlyShadow();
    // Stops on a mismatch, so past this line both are present or both are missing, and the early
    // return covers the second case.
    ASSERT_EQ(shadow.has_value(), c.expectedGround.has_value());
    if (!shadow) return;
    EXPECT_FLOAT_EQ(shadow->x, *c.expectedGround);
    // The shadow fades in a straight line with height: full strength at contact, half at half the
    // fade height, nothing at the fade height itself.
    const float fade = 1.0f - c.expectedHeight / settings.shadowFadeHeight;
    EXPECT_FLOAT_EQ(shadow->y, settings.shadowStrength * fade);
}

INSTANTIATE_TEST_SUITE_P(
    Places, ShadowGround,
    ::testing::Values(ShadowCase{"RestingOnThePlatform", PrimitiveMesh::Box, {1, 2.5f, 1}, 2.0f, 0.0f},
                      ShadowCase{"HoveringOverThePlatform", PrimitiveMesh::Box, {0, 4.5f, 0}, 2.0f, 2.0f},
                      ShadowCase{"BesideThePlatformOnTheDefaultGround", PrimitiveMesh::Box, {5, 1.5f, 0}, 0.0f, 1.0f},
                      ShadowCase{"InsideThePlatformOnTheDefaultGround", PrimitiveMesh::Box, {0, 0.5f, 0}, 0.0f,
                                 0.0f},
                      ShadowCase{"NotWhenTooHighAboveItsGround", PrimitiveMesh::Box, {0, 12.0f, 0}, std::nullopt},
                      ShadowCase{"NotWhenUnderTheDefaultGround", PrimitiveMesh::Box, {6, -3.0f, 0}, std::nullopt},
                      ShadowCase{"NotFromARingLyingOnTheGround", PrimitiveMesh::Ring, {6, 0.0f, 0}, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DrawLists, NoShadowsWhenTheyAreSwitchedOffOrTheRendererCastsNone) {
    MeshRenderer& box = Add(PrimitiveMesh::Box, {0, 0.5f, 0});
    settings.shadows = false;
    list.Build(scene(), settings);
    EXPECT_TRUE(list.Shadows().empty());

    // Switched on again, so the second build tests the renderer's own flag and not the setting.
    settings.shadows = true;
    box.castShadow = false;
    list.Build(scene(), settings);
    EXPECT_TRUE(list.Shadows().empty());
}

// A camera at `eye` turned by Euler angles (degrees), seen at 1280 x 720, and the view of it
// the renderer builds its list from; shadows fall straight down.
class ViewedDrawLists : public DrawLists {
protected:
    Camera& PlaceCamera(glm::vec3 eye, glm::vec3 euler = glm::vec3(0.0f)) {
        GameObject& object = Create("Camera");
        object.transform().SetPosition(eye);
        object.transform().SetEulerAngles(euler);
        Camera& camera = object.AddComponent<Camera>();
        // Applied from right to left: world to camera space, then to clip space. The result is a
        // copy, so moving the camera after this call leaves the view as it was.
        view.viewProjection = camera.ProjectionMatrix(1280.0f / 720.0f) * camera.WorldToCameraMatrix();
        view.cameraPosition = eye;
        view.width = 1280;
        view.height = 720;
        return camera;
    }

    // Instances per mesh and level in one list of batches, as "Sphere x1, Sphere/3 x2".
    static std::string DescribeDetail(const std::vector<DrawBatch>& batches) {
        // Level 0 is the full tessellation and gets no suffix; higher numbers are coarser.
        static const char* names[] = {"Box", "Sphere", "Cylinder", "Capsule", "Plane", "Ring"};
        std::string text;
        for (const DrawBatch& b : batches)
            text += (text.empty() ? "" : ", ") + std::string(names[static_cast<int>(b.mesh)]) +
                    (b.detail == 0 ? "" : "/" + std::to_string(b.detail)) + " x" + std::to_string(b.count);
        return text;
    }

    FrameView view;
};

TEST_F(ViewedDrawLists, NearRoundShapesKeepTheirFullTessellationAndFarOnesGetFewerTriangles) {
    PlaceCamera({0.0f, 1.0f, 0.0f});
    Add(PrimitiveMesh::Sphere, {0.0f, 1.0f, 4.0f});
    Add(PrimitiveMesh::Capsule, {1.0f, 1.0f, 5.0f});
    Add(PrimitiveMesh::Sphere, {0.0f, 1.0f, 200.0f});
    Add(PrimitiveMesh::Capsule, {10.0f, 1.0f, 200.0f});
    Add(PrimitiveMesh::Box, {0.0f, 1.0f, 200.0f});

    list.Build(scene(), settings, view);

    // Levels start at 0, so the last one is the number of levels minus one.
    const int coarsest = Primitives::kDetailLevels - 1;
    const std::string far = "/" + std::to_string(coarsest);
    // Within one mesh the batches run from fine to coarse. The box stays at level 0 even at 200 m.
    EXPECT_EQ(DescribeDetail(list.Opaque()), "Box x1, Sphere x1, Sphere" + far + " x1, Capsule x1, Capsule" + far + " x1");
    EXPECT_EQ(list.RendererCount(), 5u);
    const auto triangles = [](PrimitiveMesh mesh, int detail) { return Primitives::Build(mesh, detail).indices.size() / 3; };
    // The coarsest level must have less than a quarter of the full triangles, or the saving would
    // hardly count.
    EXPECT_LT(triangles(PrimitiveMesh::Sphere, coarsest) * 4, triangles(PrimitiveMesh::Sphere, 0));
    EXPECT_LT(triangles(PrimitiveMesh::Capsule, coarsest) * 4, triangles(PrimitiveMesh::Capsule, 0));
}

TEST_F(ViewedDrawLists, AShadowIsCoarserThanItsCasterForTheSameSizeOnScreen) {
    PlaceCamera({0.0f, 3.0f, -6.0f}, {20.0f, 0.0f, 0.0f});
    Add(PrimitiveMesh::Sphere, {0.0f, 0.5f, 60.0f});

    list.Build(scene(), settings, view);

    ASSERT_EQ(list.Opaque().size(), 1u);
    ASSERT_EQ(list.Shadows().size(), 1u);
    // Caster and shadow choose their levels separately; a shared level would make these equal and
    // fail.
    EXPECT_GT(list.Shadows()[0].detail, list.Opaque()[0].detail);
}

TEST_F(ViewedDrawLists, AThinUprightCapsuleIsCutMoreCoarselyThanAStoutOneAsTallAndSoIsItsShadow) {
    PlaceCamera({0.0f, 3.0f, -6.0f}, {20.0f, 0.0f, 0.0f});
    view.shadowDirection = glm::normalize(glm::vec3(0.3f, -1.0f, 0.2f));
    // The two stand at equal distances on either side of the camera's axis and have the same
    // height, so width is what sets them apart.
    Add(PrimitiveMesh::Capsule, {-0.5f, 1.0f, 20.0f}, {1.0f, 1.0f, 1.0f});
    Add(PrimitiveMesh::Capsule, {0.5f, 1.0f, 20.0f}, {0.4f, 1.0f, 0.4f});

    list.Build(scene(), settings, view);

    const auto levelOf = [&](const std::vector<DrawBatch>& batches, float x) {
        for (const DrawBatch& b : batches)
            for (std::uint32_t i = b.first; i < b.first + b.count; ++i)
                if (list.Instances()[i].model[3].x == x) return b.detail;
        return -1;
    };
    EXPECT_GT(levelOf(list.Opaque(), 0.5f), levelOf(list.Opaque(), -0.5f));
    EXPECT_GT(levelOf(list.Shadows(), 0.5f), levelOf(list.Shadows(), -0.5f));
}

TEST_F(ViewedDrawLists, WithoutAViewEverythingIsDrawnWhole) {
    PlaceCamera({0.0f, 1.0f, 0.0f});
    Add(PrimitiveMesh::Sphere, {0.0f, 1.0f, 200.0f});
    Add(PrimitiveMesh::Sphere, {0.0f, 1.0f, -5.0f});

    // No view is passed, so the camera in the scene has no effect: the distant sphere keeps level
    // 0 and the one behind the camera stays in.
    list.Build(scene(), settings);

    EXPECT_EQ(DescribeDetail(list.Opaque()), "Sphere x2");
    EXPECT_EQ(DescribeDetail(list.Shadows()), "Sphere x2");
    EXPECT_EQ(list.CulledCount(), 0u);
}

// A 1 m sphere placed about a camera at the origin looking along +z.
struct CullCase {
    const char* name;
    glm::vec3 position;      // for the edge cases, how far past the left edge at 10 m (m)
    bool onTheLeftEdge;
    bool expectDrawn;
};

// Test output names the case.
inline void PrintTo(const CullCase& c, std::ostream* os) { *os << c.name; }

class Culling : public ViewedDrawLists, public ::testing::WithParamInterface<CullCase> {};

TEST_P(Culling, OnlyWhatTheCameraCanSeeIsDrawn) {
    const CullCase& c = GetParam();
    const Camera& camera = PlaceCamera(glm::vec3(0.0f));
    glm::vec3 position = c.position;
    // Row 360 is half of a 720 pixel screen, so the point is at eye level on the left border,
    // about 10.3 m to the side. This needs the global screen size to be 1280 x 720, the same as
    // the view's.
    if (c.onTheLeftEdge) position += camera.ScreenToWorldPoint({0.0f, 360.0f, 10.0f});
    // Without a shadow, the counts below depend on the shape alone.
    Add(PrimitiveMesh::Sphere, position).castShadow = false;

    list.Build(scene(), settings, view);

    EXPECT_EQ(DescribeDetail(list.Opaque()).empty(), !c.expectDrawn) << DescribeDetail(list.Opaque());
    EXPECT_EQ(list.RendererCount(), c.expectDrawn ? 1u : 0u);
    EXPECT_EQ(list.CulledCount(), c.expectDrawn ? 0u : 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Places, Culling,
    ::testing::Values(CullCase{"InFront", {0.0f, 0.0f, 10.0f}, false, true},
                      CullCase{"BehindTheCamera", {0.0f, 0.0f, -5.0f}, false, false},
                      CullCase{"BesideTheCameraReachingIntoTheView", {0.0f, 0.0f, 0.3f}, false, true},
                      CullCase{"HalfPastTheLeftEdge", {-0.3f, 0.0f, 0.0f}, true, true},
                      CullCase{"WhollyPastTheLeftEdge", {-1.0f, 0.0f, 0.0f}, true, false},
                      CullCase{"HighAboveTheView", {0.0f, 30.0f, 10.0f}, false, false},
                      CullCase{"BeyondTheFarPlane", {0.0f, 0.0f, 520.0f}, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ViewedDrawLists, AShadowInViewIsDrawnThoughItsCasterIsNot) {
    PlaceCamera({0.0f, 3.0f, 0.0f}, {90.0f, 0.0f, 0.0f});  // looking straight down
    // The sphere's lowest point is at 3.1 and the eye at 3.0, so all of it is behind a camera
    // facing down, while its shadow lies 3 m ahead.
    Add(PrimitiveMesh::Sphere, {0.0f, 3.6f, 0.0f});          // just behind the eye

    list.Build(scene(), settings, view);

    EXPECT_TRUE(list.Opaque().empty());
    // Counts the shape as culled even though its shadow is drawn; the two are decided apart.
    EXPECT_EQ(list.CulledCount(), 1u);
    EXPECT_EQ(DescribeDetail(list.Shadows()), "Sphere x1");
    EXPECT_EQ(list.ShadowCasterCount(), 1u);
}

// A shape over the plain ground at y = 0, seen from above, its shadow falling straight down.
struct OutlineCase {
    const char* name;
    PrimitiveMesh mesh;
    float height;  // of the shape's centre (m); its unit mesh reaches 0.5 m below it, 1 m for capsules
    bool outlines;  // RenderSettings::shadowOutlines
    bool expectOutline;
};

// Test output names the case.
inline void PrintTo(const OutlineCase& c, std::ostream* os) { *os << c.name; }

class Outlines : public ViewedDrawLists, public ::testing::WithParamInterface<OutlineCase> {};

TEST_P(Outlines, AConvexCasterWhollyAboveItsGroundThrowsItsShadowAsItsOutline) {
    const OutlineCase& c = GetParam();
    PlaceCamera({0.0f, 8.0f, -4.0f}, {60.0f, 0.0f, 0.0f});
    // Set explicitly, since the plan shapes expected below hold for a vertical direction.
    view.shadowDirection = {0.0f, -1.0f, 0.0f};
    settings.shadowOutlines = c.outlines;
    Add(c.mesh, {0.0f, c.height, 0.0f});

    list.Build(scene(), settings, view);

    ASSERT_EQ(list.Shadows().size(), 1u);
    const DrawBatch& shadow = list.Shadows()[0];
    EXPECT_EQ(shadow.count, 1u);
    EXPECT_EQ(shadow.outlined, c.expectOutline ? 1u : 0u);
    const std::size_t triangles = list.Outlines().indices.size() / 3;
    if (!c.expectOutline) {
        // The shadow itself is still there, as checked above; it just adds nothing to the outline
        // geometry.
        EXPECT_EQ(triangles, 0u);
        return;
    }
    // Straight down, the outline is the shape's round or square plan: a fan over its rim.
    EXPECT_GT(triangles, 0u);
    // For a box, two triangles for the square plan against twelve for the mesh: 2 * 4 = 8, which
    // is below 12.
    EXPECT_LT(triangles * 4, Primitives::Build(c.mesh, shadow.detail).indices.size() / 3);
    // Outline corners carry their own copy of the caster's matrix and shadow values, which must
    // agree with the instance they came from.
    for (const OutlineVertex& corner : list.Outlines().vertices) {
        EXPECT_EQ(corner.model, list.Instances()[shadow.first].model);
        EXPECT_EQ(corner.shadow, list.Instances()[shadow.first].shadow);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Casters, Outlines,
    ::testing::Values(OutlineCase{"ABoxAboveTheGround", PrimitiveMesh::Box, 2.0f, true, true},
                      OutlineCase{"ABoxRestingOnTheGround", PrimitiveMesh::Box, 0.5f, true, true},
                      OutlineCase{"ASphereAboveTheGround", PrimitiveMesh::Sphere, 1.0f, true, true},
                      OutlineCase{"ACapsuleAboveTheGround", PrimitiveMesh::Capsule, 1.5f, true, true},
                      OutlineCase{"ACylinderAboveTheGround", PrimitiveMesh::Cylinder, 1.5f, true, true},
                      OutlineCase{"NotABoxDippingIntoTheGround", PrimitiveMesh::Box, 0.47f, true, false},
                      OutlineCase{"NotWhenOutlinesAreOff", PrimitiveMesh::Sphere, 1.0f, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ViewedDrawLists, AShadowOutOfViewIsNotDrawnThoughItsCasterIs) {
    PlaceCamera({0.0f, 1.0f, 0.0f}, {-90.0f, 0.0f, 0.0f});  // looking straight up
    // Three metres ahead of a camera facing up, with the ground and the shadow on it behind the
    // camera.
    Add(PrimitiveMesh::Sphere, {0.0f, 4.0f, 0.0f});

    list.Build(scene(), settings, view);

    EXPECT_EQ(DescribeDetail(list.Opaque()), "Sphere x1");
    EXPECT_TRUE(list.Shadows().empty());
    // A caster whose shadow is out of view is not counted here, although the shape itself is
    // drawn.
    EXPECT_EQ(list.ShadowCasterCount(), 0u);
}

}  // namespace
}  // namespace engine
