/*
 * Puts a simulated player on moving and turning platforms and into push volumes, all built from
 * layout data, and checks that the player is carried, let go or shoved. Each test builds its
 * obstacle first, then makes the player just above the surface and lets it settle, so that contact
 * exists before anything is measured. Riding is done by parenting: the character's transform hangs
 * under the platform while it rides and returns to the player's root after it leaves.
 */
#include <nlohmann/json.hpp>

#include "scenes/Layout.h"
#include "src/world/Obstacles/MoveForce.h"
#include "src/world/Obstacles/MovingPlatform.h"
#include "src/world/Obstacles/RotationPlatform.h"
#include "tests/player/PlayerWorldFixture.h"

namespace {

using nlohmann::json;

class PlatformRideTest : public PlayerWorldTest {
protected:
    void SetUp() override {
        PlayerWorldTest::SetUp();
        Floor();
    }
};

TEST_F(PlatformRideTest, APlayerOnAMovingPlatformRidesWithItAndStaysOnItsTop) {
    // The first waypoint equals the start position, so the platform begins with its 0.5 s pause
    // instead of moving off at once.
    engine::GameObject& root = Layout::Build(json{{"kind", "movingPlatform"},
                                                  {"position", {0.0, 1.0, 0.0}},
                                                  {"size", {4.0, 0.5, 4.0}},
                                                  {"waypoints", {{0.0, 1.0, 0.0}, {8.0, 1.0, 0.0}}},
                                                  {"speed", 2.0},
                                                  {"delay", 0.5}},
                                             nullptr);
    MakePlayer({0.0f, 1.1f, 0.0f});
    Settle();
    float lastX = Feet().x;
    // Seeded far outside the heights to be expected, so the first frame replaces both.
    float lowest = 10.0f, highest = -10.0f;
    for (int i = 0; i < 60 * 3; ++i) {
        Step();
        // Riding: never left behind, never bouncing on the top.
        EXPECT_GE(Feet().x, lastX - 1e-3f);
        lastX = Feet().x;
        lowest = std::min(lowest, Feet().y);
        highest = std::max(highest, Feet().y);
    }
    // Three seconds at speed 2 make 6 units, less at most 1 for the opening pause, so 4 leaves a
    // margin.
    EXPECT_GT(Feet().x, 4.0f);
    EXPECT_NEAR(Feet().x, root.transform().Position().x, 0.05f);
    EXPECT_GT(lowest, 0.95f);
    EXPECT_LT(highest - lowest, 0.05f);
    EXPECT_TRUE(character->transform().IsChildOf(root.transform()));
}

TEST_F(PlatformRideTest, APlayerOnATurningPlatformTurnsWithIt) {
    Layout::Build(json{{"kind", "rotationPlatform"}, {"position", {0.0, 1.0, 0.0}}, {"size", {6.0, 0.5, 6.0}},
                       {"rotationSpeed", 45.0}},
                  nullptr);
    // Standing 2 units off the axis makes the ride a circle: the distance from the axis must stay
    // the same while the player's own yaw follows the platform.
    MakePlayer({2.0f, 1.1f, 0.0f});
    Settle();
    const float yaw = Yaw();
    const float radius = glm::length(glm::vec2(Feet().x, Feet().z));
    Step(60);
    EXPECT_NEAR(glm::length(glm::vec2(Feet().x, Feet().z)), radius, 0.05f);
    // One second at 45 degrees per second. DeltaAngle takes the shortest way round, so a yaw that
    // wraps past a full turn still compares correctly.
    EXPECT_NEAR(engine::Mathf::DeltaAngle(yaw, Yaw()), 45.0f, 2.0f);
}

TEST_F(PlatformRideTest, LeavingTheRideVolumePutsThePlayerBackUnderItsOwnRoot) {
    // Both platforms have speed zero and serve only as things to ride. They are 4 wide and 3
    // apart, so they overlap by 1 unit and the player reaches the second before leaving the first.
    engine::GameObject& first = Layout::Build(json{{"kind", "rotationPlatform"}, {"position", {0.0, 1.0, 0.0}},
                                                   {"size", {4.0, 0.5, 4.0}}, {"rotationSpeed", 0.0}},
                                              nullptr);
    Layout::Build(json{{"kind", "rotationPlatform"}, {"position", {3.0, 1.0, 0.0}}, {"size", {4.0, 0.5, 4.0}},
                       {"rotationSpeed", 0.0}},
                  nullptr);
    MakePlayer({-1.5f, 1.1f, 0.0f});
    Settle();
    ASSERT_TRUE(character->transform().IsChildOf(first.transform()));
    // Walk across the second platform and off onto the floor.
    inject->PressKey(engine::Key::D);
    Step(60 * 2);
    inject->ReleaseKey(engine::Key::D);
    Settle();
    EXPECT_GT(Feet().x, 5.5f);
    // The parent must be the player's root again, not the first platform, which was the parent
    // when the second one was entered.
    EXPECT_EQ(character->transform().Parent(), &player->transform());
}

TEST_F(PlatformRideTest, APushVolumeShovesThePlayerAndAnotherColliderEnteringStopsIt) {
    engine::GameObject& push = Layout::Build(json{{"kind", "pushVolume"}, {"position", {0.0, 0.0, 0.0}},
                                                  {"size", {6.0, 2.0, 6.0}}, {"force", {0.0, 0.0, 2.0}}},
                                             nullptr);
    MakePlayer({0.0f, 0.05f, -1.0f});
    Settle();
    const float z = Feet().z;
    Step(30);
    // Half a second at a force of 2 gives about 1 unit, so the force acts like a speed in units
    // per second.
    EXPECT_GE(Feet().z - z, 0.95f);
    // A box dropped in takes the push's target away.
    MoveForce& force = *push.GetComponentInChildren<MoveForce>();
    // Makes sure the push has a target now, so that the null further down is the work of the box.
    ASSERT_NE(force.Player(), nullptr);
    engine::GameObject& box = Solid("Box", {0.0f, 6.0f, 0.0f}, glm::vec3(0.5f));
    // The box is first stepped at height 6, above the 2-unit-high volume, so that setting it down
    // inside counts as an entry.
    Step();
    box.transform().SetPosition({-2.0f, 1.0f, 0.0f});
    Step(2);
    EXPECT_EQ(force.Player(), nullptr);
    Step(60);  // the player's own momentum runs out
    const float held = Feet().z;
    Step(30);
    // A push still at work would add about 1 unit in these 30 steps.
    EXPECT_NEAR(Feet().z, held, 0.01f);
}

TEST_F(PlatformRideTest, PushesStandStillAtTimeScaleZero) {
    Layout::Build(json{{"kind", "pushVolume"}, {"size", {6.0, 2.0, 6.0}}, {"force", {2.0, 0.0, 0.0}}}, nullptr);
    MakePlayer({0.0f, 0.05f, 0.0f});
    Settle();
    engine::Time::SetTimeScale(0.0f);
    const glm::vec3 feet = Feet();
    Step(30);
    EXPECT_EQ(Feet(), feet);
    // The scale is set through a static call and not on an object of this test, so it is put back
    // by hand.
    engine::Time::SetTimeScale(1.0f);
}

}  // namespace
