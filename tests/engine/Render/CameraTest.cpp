/*
 * Checks how a camera converts between world points, screen pixels and rays, and which camera
 * counts as the main one. A fixed small screen and the default field of view make the expected
 * pixels easy to work out by hand. The table tests one direction of the conversion against such
 * numbers; the later tests then build on it by going there and back and by comparing rays with
 * converted points. The screen size is shared by the whole process, so the fixture sets it before
 * a test and puts it back afterwards.
 */
#include <cmath>
#include <ostream>
#include <string>

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include "engine/Math/Mathf.h"
#include "engine/Platform/Screen.h"
#include "engine/Render/Camera.h"
#include "tests/engine/Core/EngineFixture.h"

namespace engine {
namespace {

constexpr float kTolerance = 1e-3f;
// Half the height of the view at 1 m for the default 60 degree field of view.
const float kHalfHeight = std::tan(30.0f * Mathf::Deg2Rad);

::testing::AssertionResult Near(glm::vec3 expected, glm::vec3 actual) {
    // The same limit applies to pixels and to metres, since screen points carry both in one
    // vector.
    if (glm::all(glm::lessThanEqual(glm::abs(expected - actual), glm::vec3(kTolerance))))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "expected (" << expected.x << ", " << expected.y << ", " << expected.z
                                         << ") but got (" << actual.x << ", " << actual.y << ", " << actual.z << ")";
}

// A 200 x 100 screen (aspect 2) and a camera without a window.
class Cameras : public test::EngineTest {
protected:
    void SetUp() override { Screen::SetSize(200, 100); }
    // Other tests in the same process work with 1280 x 720 and would get wrong pixels from a
    // leftover 200 x 100.
    void TearDown() override { Screen::SetSize(1280, 720); }

    Camera& AddCamera(glm::vec3 position, glm::vec3 euler, const char* tag = "MainCamera") {
        GameObject& object = Create("Camera");
        object.tag = tag;
        object.transform().SetPosition(position);
        object.transform().SetEulerAngles(euler);
        return object.AddComponent<Camera>();
    }
};

struct ProjectionCase {
    const char* name;
    glm::vec3 cameraPosition;
    glm::vec3 cameraEuler;
    glm::vec3 world;
    // x and y in pixels, z in metres along the view direction, negative behind the camera.
    glm::vec3 expectedScreen;
};

// Test output names the case.
inline void PrintTo(const ProjectionCase& c, std::ostream* os) { *os << c.name; }

class WorldToScreen : public Cameras, public ::testing::WithParamInterface<ProjectionCase> {};

TEST_P(WorldToScreen, GivesPixelsFromTheLowerLeftAndTheDistanceInFront) {
    const ProjectionCase& c = GetParam();
    const Camera& camera = AddCamera(c.cameraPosition, c.cameraEuler);
    EXPECT_TRUE(Near(c.expectedScreen, camera.WorldToScreenPoint(c.world)));
}

// At 5 m the view reaches 5 * 0.577 = 2.89 m up and, at aspect 2, 5.77 m sideways; a point there
// lies on the edge. A camera turned right by 90 degrees has -z on its right, so 1 m that way is
// 100 / 5.77 = 17.3 pixels from the centre, at x = 117.3.
INSTANTIATE_TEST_SUITE_P(
    Table, WorldToScreen,
    ::testing::Values(
        ProjectionCase{"StraightAheadIsTheCentre", {}, {}, {0, 0, 5}, {100, 50, 5}},
        ProjectionCase{"PlusXIsOnTheRightEdge", {}, {}, {5 * kHalfHeight * 2, 0, 5}, {200, 50, 5}},
        ProjectionCase{"PlusYIsOnTheTopEdge", {}, {}, {0, 5 * kHalfHeight, 5}, {100, 100, 5}},
        ProjectionCase{"BehindHasANegativeDistance", {}, {}, {0, 0, -5}, {100, 50, -5}},
        ProjectionCase{"AMovedCameraSeesFromItsPosition", {3, 1, -5}, {}, {3, 1, 0}, {100, 50, 5}},
        ProjectionCase{"ACameraTurnedRightSeesPlusXAhead", {}, {0, 90, 0}, {5, 0, 0}, {100, 50, 5}},
        ProjectionCase{"ACameraTurnedRightHasMinusZOnItsRight",
                       {}, {0, 90, 0}, {5, 0, -1}, {100 + 100 / (5 * kHalfHeight * 2), 50, 5}},
        ProjectionCase{"ACameraLookingDownHasPlusZAtTheTop",
                       {0, 10, 0}, {90, 0, 0}, {0, 5, 1}, {100, 50 + 50 / (5 * kHalfHeight), 5}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Cameras, ScreenToWorldPointUndoesWorldToScreenPoint) {
    // Pitch, yaw and roll are all set, so a wrong rotation order or sign cannot cancel out.
    const Camera& camera = AddCamera({2, 3, -4}, {20, -35, 10});
    for (glm::vec3 world : {glm::vec3(0, 0, 0), glm::vec3(5, -2, 7), glm::vec3(-3, 4, 1)}) {
        const glm::vec3 screen = camera.WorldToScreenPoint(world);
        // Makes sure the sample points are in front of the camera, where the round trip is meant
        // to hold.
        ASSERT_GT(screen.z, 0.0f);
        EXPECT_TRUE(Near(world, camera.ScreenToWorldPoint(screen)));
    }
}

TEST_F(Cameras, ARayFromAScreenPointStartsOnTheNearPlaneAndPassesThroughItsWorldPoints) {
    Camera& camera = AddCamera({1, 2, 3}, {10, 40, 0});
    const Transform& t = camera.transform();

    const Ray centre = camera.ScreenPointToRay({100, 50});
    EXPECT_TRUE(Near(t.Forward(), centre.direction));
    EXPECT_TRUE(Near(t.Position() + t.Forward() * camera.nearClip, centre.origin));

    const glm::vec2 pixel{30, 80};
    const Ray ray = camera.ScreenPointToRay(pixel);
    EXPECT_NEAR(glm::length(ray.direction), 1.0f, kTolerance);
    // The 20 m count along the view direction, not along the ray. The direction is taken from the
    // ray's origin on the near plane, and any depth beyond that plane would give the same one.
    const glm::vec3 far = camera.ScreenToWorldPoint({pixel, 20.0f});
    EXPECT_TRUE(Near(glm::normalize(far - ray.origin), ray.direction));
}

TEST_F(Cameras, TheMainCameraIsTheTaggedOneEvenWhenAnotherCameFirst) {
    // Created first, so a lookup that ignored tags would return this one and fail.
    AddCamera({}, {}, "Untagged");
    Camera& tagged = AddCamera({}, {});
    EXPECT_EQ(Camera::Main(), &tagged);
}

TEST_F(Cameras, WithoutALiveTaggedCameraTheMainCameraIsTheFirstLiveOne) {
    Camera& tagged = AddCamera({}, {});
    Camera& plain = AddCamera({}, {}, "Untagged");
    tagged.SetEnabled(false);
    EXPECT_EQ(Camera::Main(), &plain);

    // Enabled again so that the inactive object is now the single reason to skip the tagged
    // camera.
    tagged.SetEnabled(true);
    tagged.gameObject().SetActive(false);
    EXPECT_EQ(Camera::Main(), &plain);

    plain.gameObject().SetActive(false);
    EXPECT_EQ(Camera::Main(), nullptr);
}

}  // namespace
}  // namespace engine
