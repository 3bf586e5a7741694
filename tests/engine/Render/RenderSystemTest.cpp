/*
 * Renders small scenes through a real GL context and judges the picture by its pixels, or the work
 * done by RenderSystem::Stats. A typical test adds a camera, a light and shapes with the GlTest
 * helpers, calls Frame, which steps the engine and copies the picture, and then compares single
 * pixels with an expected colour. Pixels and statistics describe the latest frame, so whatever a
 * test wants to compare has to be saved before it calls Frame again. The last test uses a
 * RenderSystem without a window and so needs no GL context.
 */
#include <cmath>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Core/Scene.h"
#include "engine/Render/Primitives.h"
#include "tests/engine/Render/GlFixture.h"

namespace engine {
namespace {

using test::ColorNear;
using test::GlTest;
using test::IsRed;

constexpr glm::vec4 kRed{1.0f, 0.0f, 0.0f, 1.0f};
// The single value fills all four channels, alpha included.
constexpr glm::vec4 kWhite{1.0f};

using Frames = GlTest;

TEST_F(Frames, ALitRedBoxInFrontFillsTheCentreAndTheCornersShowTheBackground) {
    const Camera& camera = AddCamera();
    AddLight();  // along +z, straight onto the face the camera sees
    // The unit box scaled by 2 reaches from z = 4 to z = 6 and one unit to each side of the view
    // axis.
    AddShape(PrimitiveMesh::Box, {0.0f, 0.0f, 5.0f}, glm::vec3(2.0f), kRed);
    Frame();

    ASSERT_EQ(width, kWidth);
    ASSERT_EQ(height, kHeight);
    // Lit from the front: brighter than ambient alone (0.2), which the far faces would get.
    const glm::ivec4 centre = PixelAt(Centre());
    EXPECT_TRUE(IsRed(centre));
    // Ambient light alone would give about 0.2 * 255 = 51, so passing 200 takes the directional
    // light.
    EXPECT_GT(centre.x, 200);
    const glm::ivec4 background = ToBytes(camera.backgroundColor);
    // One pixel in from each corner, to keep clear of the very edge of the picture.
    for (glm::vec2 corner : {glm::vec2(1, 1), glm::vec2(kWidth - 2, 1), glm::vec2(1, kHeight - 2),
                             glm::vec2(kWidth - 2, kHeight - 2)})
        EXPECT_TRUE(ColorNear(background, PixelAt(corner))) << "corner " << corner.x << ", " << corner.y;
}

// Where a small box shows on screen, for cameras in several poses.
struct PlacementCase {
    const char* name;
    glm::vec3 cameraPosition;
    glm::vec3 cameraEuler;
    glm::vec3 box;
};

// Test output names the case.
inline void PrintTo(const PlacementCase& c, std::ostream* os) { *os << c.name; }

// Joins the GL fixture with GoogleTest's parameter interface, since GlTest itself takes no
// parameter.
class Placement : public GlTest, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(Placement, ABoxShowsWhereWorldToScreenPointPutsItAndNotMirrored) {
    const PlacementCase& c = GetParam();
    const Camera& camera = AddCamera(c.cameraPosition, c.cameraEuler);
    // Turned with the camera so that it lights the faces the camera sees; otherwise a box could be
    // too dark to pass as red.
    AddLight(c.cameraEuler);
    AddShape(PrimitiveMesh::Box, c.box, glm::vec3(0.6f), kRed);
    Frame();

    const glm::vec3 screen = camera.WorldToScreenPoint(c.box);
    // A point behind the camera can project onto the screen as well, so the depth is checked
    // before x and y are trusted.
    ASSERT_GT(screen.z, 0.0f);
    EXPECT_TRUE(IsRed(PixelAt(glm::vec2(screen))));
    // The point reflected through the centre of the 320 x 240 picture: (200, 150) becomes (120,
    // 90). Finding background there rules out a flipped image or a box large enough to cover both
    // places.
    const glm::vec2 mirrored = 2.0f * Centre() - glm::vec2(screen);
    EXPECT_TRUE(ColorNear(ToBytes(camera.backgroundColor), PixelAt(mirrored)));
}

// Each pose puts the box 8 units ahead of the camera. In CameraTurnedRight the yaw of 90 degrees
// makes +x forward and -z right, so the box is 9 - 1 = 8 ahead, 2 to the right and 1 up. In
// CameraLookingDown it is 10 - 2 = 8 below, 1.5 to the right and 1 towards the top of the picture.
INSTANTIATE_TEST_SUITE_P(
    Poses, Placement,
    ::testing::Values(PlacementCase{"RightOfAnIdentityCamera", {}, {}, {2.0f, 0.0f, 8.0f}},
                      PlacementCase{"AboveAnIdentityCamera", {}, {}, {0.0f, 1.5f, 8.0f}},
                      PlacementCase{"LowerLeft", {}, {}, {-2.0f, -1.2f, 8.0f}},
                      PlacementCase{"CameraTurnedRight", {1.0f, 0.0f, 0.0f}, {0.0f, 90.0f, 0.0f}, {9.0f, 1.0f, -2.0f}},
                      PlacementCase{"CameraLookingDown", {0.0f, 10.0f, 0.0f}, {90.0f, 0.0f, 0.0f}, {1.5f, 2.0f, 1.0f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Frames, AColourSetByCodeShowsInTheNextFrame) {
    AddCamera();
    AddLight();
    MeshRenderer& box = AddShape(PrimitiveMesh::Box, {0.0f, 0.0f, 5.0f}, glm::vec3(2.0f), kRed);
    Frame();
    // Having drawn red once matters: a colour kept from the first frame would show up in the
    // second.
    ASSERT_TRUE(IsRed(PixelAt(Centre())));

    box.material.color = {0.0f, 1.0f, 0.0f, 1.0f};
    Frame();
    const glm::ivec4 centre = PixelAt(Centre());
    EXPECT_GT(centre.y, 200);
    EXPECT_LT(centre.x, 40);
}

TEST_F(Frames, AHalfTransparentSurfaceBlendsWithWhatIsBehindIt) {
    const Camera& camera = AddCamera();
    AddLight();
    AddShape(PrimitiveMesh::Box, {0.0f, 0.0f, 5.0f}, glm::vec3(2.0f), {1.0f, 0.0f, 0.0f, 0.5f});
    Frame();

    const glm::ivec4 background = ToBytes(camera.backgroundColor);
    const glm::ivec4 centre = PixelAt(Centre());
    // Half background and half fully lit red: a background channel of 100 gives (100 + 255) / 2 =
    // 177 in red. Blending the box's far side as well would leave the background just a quarter.
    // The wider tolerance of 4 leaves room for rounding.
    EXPECT_TRUE(ColorNear((background + glm::ivec4(255, 0, 0, 255)) / 2, centre, 4));
}

enum class Removal { ObjectSwitchedOff, RendererDisabled, ObjectDestroyed };

std::string RemovalName(Removal removal) {
    switch (removal) {
        case Removal::ObjectSwitchedOff: return "ObjectSwitchedOff";
        case Removal::RendererDisabled: return "RendererDisabled";
        case Removal::ObjectDestroyed: return "ObjectDestroyed";
    }
    // Reached just for a value outside the enum; the switch has no default, so compilers can warn
    // when a new enumerator is not handled.
    return "?";
}

class Removed : public GlTest, public ::testing::WithParamInterface<Removal> {};

TEST_P(Removed, ARendererThatIsNoLongerLiveIsNotDrawn) {
    const Camera& camera = AddCamera();
    AddLight();
    MeshRenderer& box = AddShape(PrimitiveMesh::Box, {0.0f, 0.0f, 5.0f}, glm::vec3(2.0f), kRed);
    Frame();
    // Without this the later check for background would also pass for a box that never showed.
    ASSERT_TRUE(IsRed(PixelAt(Centre())));

    switch (GetParam()) {
        case Removal::ObjectSwitchedOff: box.gameObject().SetActive(false); break;
        case Removal::RendererDisabled: box.SetEnabled(false); break;
        // The box reference must not be used after the frames below, as its object is gone by
        // then.
        case Removal::ObjectDestroyed: engine->scene().Destroy(box.gameObject()); break;
    }
    Frame();  // a destroyed object is still drawn in its last frame
    Frame();
    EXPECT_TRUE(ColorNear(ToBytes(camera.backgroundColor), PixelAt(Centre())));
    // Goes further than the pixel: the renderer must be left out of the frame's work, not merely
    // be invisible.
    EXPECT_EQ(render->Stats().renderers, 0u);
}

INSTANTIATE_TEST_SUITE_P(Ways, Removed,
                         ::testing::Values(Removal::ObjectSwitchedOff, Removal::RendererDisabled,
                                           Removal::ObjectDestroyed),
                         [](const auto& info) { return RemovalName(info.param); });

// A white ground seen from above, a box hovering over it and the sun straight overhead.
struct ShadowCase {
    const char* name;
    bool raisedGround;  // a 1 m high box receives the shadow instead of the flat plane
    bool castShadow;
    bool expectShadow;
};

// Test output names the case.
inline void PrintTo(const ShadowCase& c, std::ostream* os) { *os << c.name; }

class Shadows : public GlTest, public ::testing::WithParamInterface<ShadowCase> {};

TEST_P(Shadows, ACastersShadowDarkensTheGroundBelowIt) {
    const ShadowCase& c = GetParam();
    // The raised box is 2 high and centred on y = 0, so its top is at y = 1. The heights of camera
    // and caster are taken from this, which keeps the view the same in both settings.
    const float groundTop = c.raisedGround ? 1.0f : 0.0f;
    // 6 above the ground and 6 behind, pitched by 45 degrees, the camera looks straight at the
    // spot below the caster.
    AddCamera({0.0f, groundTop + 6.0f, -6.0f}, {45.0f, 0.0f, 0.0f});
    AddLight({90.0f, 0.0f, 0.0f});
    MeshRenderer& ground = c.raisedGround
                               ? AddShape(PrimitiveMesh::Box, {0.0f, 0.0f, 0.0f}, {20.0f, 2.0f, 20.0f}, kWhite)
                               : AddShape(PrimitiveMesh::Plane, {0.0f, 0.0f, 0.0f}, {20.0f, 1.0f, 20.0f}, kWhite);
    ground.receiveShadows = true;
    // Keeps the caster the sole source of shadow, so the case without casting can expect evenly
    // lit ground.
    ground.castShadow = false;
    // The caster spans 1.5 to 2.5 above the ground, and under the vertical light its shadow covers
    // x and z from -0.5 to 0.5.
    MeshRenderer& caster = AddShape(PrimitiveMesh::Box, {0.0f, groundTop + 2.0f, 0.0f}, glm::vec3(1.0f), kRed);
    caster.castShadow = c.castShadow;
    Frame();

    // In front of the box's foot, where the camera sees past the box itself.
    const glm::ivec4 underCaster = PixelAtWorld({0.0f, groundTop, -0.35f});
    // At the same z but 3 units aside, far outside the shadow.
    const glm::ivec4 openGround = PixelAtWorld({3.0f, groundTop, -0.35f});
    // A relative limit, so it holds whatever the ground's exact brightness: open ground summing to
    // 600 needs less than 450 in shadow.
    if (c.expectShadow)
        EXPECT_LT(Brightness(underCaster), Brightness(openGround) * 3 / 4);
    else
        EXPECT_TRUE(ColorNear(openGround, underCaster));
}

INSTANTIATE_TEST_SUITE_P(Grounds, Shadows,
                         ::testing::Values(ShadowCase{"OnAPlane", false, true, true},
                                           ShadowCase{"OnTopOfARaisedBox", true, true, true},
                                           ShadowCase{"NotWhenTheCasterDoesNotCast", false, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Shapes of every convex mesh, turned, stretched, resting on the ground or above it, and one
// dipping into it, under a slanting sun.
TEST_F(Frames, ShadowsDrawnByTheirOutlinesCoverTheSamePixelsAsTheWholeMeshFlattened) {
    // Draws one scene twice, first with shadows made from outlines and then with shadowOutlines
    // off, and demands identical pictures.
    AddCamera({0.0f, 6.0f, -8.0f}, {35.0f, 0.0f, 0.0f});
    AddLight({55.0f, 30.0f, 0.0f});
    // With fog on, the two ways must also agree on how distance tints the shadows.
    render->settings.fog = true;
    render->settings.fogStart = 5.0f;
    render->settings.fogEnd = 30.0f;
    MeshRenderer& ground = AddShape(PrimitiveMesh::Plane, glm::vec3(0.0f), {30.0f, 1.0f, 30.0f}, kWhite);
    ground.receiveShadows = true;
    ground.castShadow = false;
    const struct {
        PrimitiveMesh mesh;
        glm::vec3 position, scale, euler;
    } shapes[] = {
        {PrimitiveMesh::Box, {-2.5f, 1.5f, 0.0f}, {1.0f, 0.6f, 1.4f}, {20.0f, 35.0f, 10.0f}},
        {PrimitiveMesh::Box, {-1.0f, 0.47f, -2.0f}, glm::vec3(1.0f), {0.0f, 15.0f, 0.0f}},  // dips into the ground
        {PrimitiveMesh::Sphere, {0.0f, 1.0f, 1.0f}, {0.8f, 1.2f, 0.8f}, glm::vec3(0.0f)},
        {PrimitiveMesh::Sphere, {3.0f, 0.5f, 9.0f}, glm::vec3(0.4f), glm::vec3(0.0f)},
        {PrimitiveMesh::Capsule, {2.0f, 1.5f, 0.0f}, glm::vec3(0.5f), {0.0f, 40.0f, 30.0f}},
        {PrimitiveMesh::Cylinder, {0.5f, 0.25f, -2.5f}, {0.6f, 0.25f, 0.6f}, glm::vec3(0.0f)},  // resting on it
        {PrimitiveMesh::Cylinder, {-3.0f, 2.0f, 4.0f}, {0.3f, 1.0f, 0.3f}, {70.0f, 0.0f, 0.0f}},
    };
    // The rotation is set afterwards through the returned renderer, as AddShape takes none.
    for (const auto& shape : shapes)
        AddShape(shape.mesh, shape.position, shape.scale, kRed).transform().SetEulerAngles(shape.euler);

    Frame();
    // Both results are copied because the next Frame overwrites them.
    const std::vector<std::uint8_t> byOutlines = pixels;
    const std::size_t outlinedTriangles = render->Stats().triangles;
    render->settings.shadowOutlines = false;
    Frame();

    // Proves that the two frames really took different paths; otherwise equal pictures would say
    // nothing.
    EXPECT_LT(outlinedTriangles, render->Stats().triangles);
    std::size_t differing = 0;
    // Counts differing channel bytes, not pixels, with no tolerance at all.
    for (std::size_t i = 0; i < pixels.size(); ++i) differing += pixels[i] != byOutlines[i] ? 1 : 0;
    EXPECT_EQ(differing, 0u);
}

// A ring lying on a flat top, which it must cover wholly, however the top is seen and drawn.
struct RingCase {
    const char* name;
    // Scaled to 2 high and centred on y = -1, the box has its top at y = 0, level with the plane.
    bool onABox;  // the top of a box instead of a plane
    glm::vec3 cameraPosition;
    float cameraPitch;
    bool unlit;
};

// Test output names the case.
inline void PrintTo(const RingCase& c, std::ostream* os) { *os << c.name; }

class Rings : public GlTest, public ::testing::WithParamInterface<RingCase> {};

// The ring and the top share the plane y = 0, so their depths tie and the ring would flicker or
// break up unless the renderer makes it win. Sampling all round finds gaps that a single pixel
// would miss.
TEST_P(Rings, ARingLyingOnAFlatTopShowsAllRoundIt) {
    const RingCase& c = GetParam();
    AddCamera(c.cameraPosition, {c.cameraPitch, 0.0f, 0.0f});
    AddLight({90.0f, 0.0f, 0.0f});
    render->settings.unlit = c.unlit;
    MeshRenderer& top = c.onABox ? AddShape(PrimitiveMesh::Box, {0.0f, -1.0f, 0.0f}, {20.0f, 2.0f, 20.0f}, kWhite)
                                 : AddShape(PrimitiveMesh::Plane, {0.0f, 0.0f, 0.0f}, {20.0f, 1.0f, 20.0f}, kWhite);
    // Shadows are off for both shapes so that nothing darkens the red band below the limit of
    // IsRed.
    top.castShadow = false;
    AddShape(PrimitiveMesh::Ring, {0.0f, 0.0f, 0.0f}, {4.0f, 1.0f, 4.0f}, kRed).castShadow = false;
    Frame();

    // Round the middle of the band: 0.35 to 0.5 of the ring's scale from its centre.
    for (int step = 0; step < 16; ++step) {
        const float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(step) / 16.0f;
        // At scale 4 the band runs from 1.4 to 2.0, so 1.7 is its middle. The steps are 22.5
        // degrees apart; step 4, for instance, is (0, 0, 1.7).
        const glm::vec3 point{1.7f * std::cos(angle), 0.0f, 1.7f * std::sin(angle)};
        EXPECT_TRUE(IsRed(PixelAtWorld(point))) << "at " << point.x << ", " << point.z;
    }
}

// The low views are the demanding ones, because depth changes quickly from pixel to pixel on a
// surface seen at a shallow angle.
INSTANTIATE_TEST_SUITE_P(
    Views, Rings,
    ::testing::Values(RingCase{"OnAPlaneSeenFromAbove", false, {0.0f, 8.0f, -5.0f}, 55.0f, false},
                      RingCase{"OnAPlaneSeenFromLow", false, {0.0f, 1.5f, -9.0f}, 8.0f, false},
                      RingCase{"OnABoxSeenFromLow", true, {0.0f, 1.5f, -9.0f}, 8.0f, false},
                      RingCase{"OnABoxSeenFromLowUnlit", true, {0.0f, 1.5f, -9.0f}, 8.0f, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Frames, FogTurnsSurfacesPastItsEndIntoTheFogColour) {
    AddCamera();
    AddLight();
    // The near face is at z = 5, beyond the fog end of 4 set below, so nothing of the red may
    // remain.
    AddShape(PrimitiveMesh::Box, {0.0f, 0.0f, 6.0f}, glm::vec3(2.0f), kRed);
    render->settings.fogColor = {0.0f, 0.0f, 1.0f};
    render->settings.fogStart = 1.0f;
    render->settings.fogEnd = 4.0f;

    Frame();
    // Setting the fog's colour and range must have no effect until the fog flag is set.
    EXPECT_TRUE(IsRed(PixelAt(Centre()))) << "fog is off by default";

    render->settings.fog = true;
    Frame();
    EXPECT_TRUE(ColorNear({0, 0, 255, 255}, PixelAt(Centre())));
}

TEST_F(Frames, WithoutACameraTheFrameIsBlack) {
    AddShape(PrimitiveMesh::Box, {0.0f, 0.0f, 5.0f}, glm::vec3(2.0f), kRed);
    Frame();
    // Background colour belongs to the camera, so without one the picture falls back to black,
    // even with a renderer in the scene.
    EXPECT_TRUE(ColorNear({0, 0, 0, 255}, PixelAt(Centre())));
}

TEST_F(Frames, RenderersOfOneMeshAreDrawnInOneBatch) {
    AddCamera();
    // Leaves just the scene pass, so the draw calls counted below are one for each mesh.
    render->settings.shadows = false;
    for (float x : {-2.0f, 0.0f, 2.0f}) AddShape(PrimitiveMesh::Box, {x, 0.0f, 8.0f}, glm::vec3(1.0f), kRed);
    // The spheres are close to the camera, large enough to be drawn at the full detail that the
    // expected triangle count assumes.
    for (float x : {-1.0f, 1.0f}) AddShape(PrimitiveMesh::Sphere, {x, 1.5f, 4.0f}, glm::vec3(1.0f), kRed);
    Frame();

    const auto trianglesOf = [](PrimitiveMesh mesh) { return Primitives::Build(mesh).indices.size() / 3; };
    const RenderStats& stats = render->Stats();
    EXPECT_EQ(stats.drawCalls, 2u);
    EXPECT_EQ(stats.renderers, 5u);
    EXPECT_EQ(stats.triangles, 3 * trianglesOf(PrimitiveMesh::Box) + 2 * trianglesOf(PrimitiveMesh::Sphere));
}

TEST_F(Frames, OverlaysRunAfterTheScenePassInTheOrderAddedUntilRemoved) {
    AddCamera();
    std::vector<std::string> calls;
    render->AddOverlay([&] { calls.push_back("first"); });
    // The returned number is the handle RemoveOverlay needs.
    const int second = render->AddOverlay([&] { calls.push_back("second"); });
    Frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));

    render->RemoveOverlay(second);
    calls.clear();
    Frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
}

TEST_F(Frames, AnOverlayAddedByAnOverlayRunsFromTheNextFrame) {
    AddCamera();
    std::vector<std::string> calls;
    render->AddOverlay([&] {
        calls.push_back("outer");
        // The size is 1 just during the first call, so the inner overlay is added once. It joins
        // while the overlays are being run, and must wait: running at once would give outer,
        // inner, outer, inner.
        if (calls.size() == 1) render->AddOverlay([&] { calls.push_back("inner"); });
    });
    Frame();
    Frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"outer", "outer", "inner"}));
}

// A plain TEST, so it runs even where the GL tests are skipped. A null window makes the system
// headless.
TEST(HeadlessRenderSystem, DrawsNothingCallsNoOverlayAndReadsNoPixels) {
    Engine engine;
    RenderSystem& render = engine.AddSystem(std::make_unique<RenderSystem>(nullptr));
    GameObject& camera = engine.scene().CreateObject("Camera");
    camera.AddComponent<Camera>();
    // With a camera and a renderer present there is something to draw, so zero draw calls come
    // from being headless and not from an empty scene.
    engine.scene().CreateObject("Box").AddComponent<MeshRenderer>();
    int overlayCalls = 0;
    render.AddOverlay([&] { ++overlayCalls; });

    engine.Step(1.0f / 60.0f);

    // Starting from -1 shows that ReadPixels writes the zeros itself.
    int width = -1, height = -1;
    EXPECT_TRUE(render.ReadPixels(width, height).empty());
    EXPECT_EQ(width, 0);
    EXPECT_EQ(height, 0);
    EXPECT_EQ(overlayCalls, 0);
    EXPECT_EQ(render.Stats().drawCalls, 0u);
    EXPECT_TRUE(render.IsHeadless());
}

}  // namespace
}  // namespace engine
