/*
 * Puts a character controller into small worlds of boxes and checks where its feet end up, what it
 * touched and whether it counts as grounded. The usual path is to build the boxes, create the
 * controller and call the fixture's Walk, which runs one physics step and then one Move per frame,
 * so the expected distance is speed times frames / 60. Walk keeps its vertical speed in the
 * fixture, so a second Walk in the same test continues the fall or the downward press of the
 * first. Two suites at the end use a bare Engine without a physics system instead.
 */
#include <cmath>
#include <string>

#include "tests/engine/Physics/PhysicsFixture.h"

namespace engine::test {
namespace {

constexpr float kSkin = 0.08f;          // the controller's default skin width (m)
// The default radius 0.5 plus the 0.08 skin. A wall face at z = 1.5 therefore stops the axis at
// 1.5 - 0.58 = 0.92.
constexpr float kGrownRadius = 0.58f;   // radius plus skin: how close its axis comes to a wall (m)

TEST_F(PhysicsTest, ControllerFallsOntoTheFloorAndIsGrounded) {
    CreateFloor();
    CharacterController& controller = CreateController({0.0f, 2.0f, 0.0f});
    // One second under 15 m/s^2 is enough to fall about 7.5 m, so the 2 m drop ends well before
    // the last frame and the checks see a settled controller.
    Walk(controller, glm::vec3(0.0f), 60);
    // At rest the feet hover one skin width above the floor, so the expected height is 0.08 and
    // not 0.
    EXPECT_NEAR(controller.transform().Position().y, RestingFeet(0.0f, controller), 0.005f);
    EXPECT_TRUE(controller.isGrounded());
    EXPECT_TRUE(HasFlag(controller.collisionFlags(), CollisionFlags::Below));
}

TEST_F(PhysicsTest, ControllerInTheAirIsNotGrounded) {
    CreateFloor();
    CharacterController& controller = CreateController({0.0f, 5.0f, 0.0f});
    // Five frames gain 0.25 m/s each, which adds up to a fall of about 0.06 m, so the floor 5 m
    // below cannot be involved.
    Walk(controller, glm::vec3(0.0f), 5);
    EXPECT_FALSE(controller.isGrounded());
    EXPECT_LT(controller.velocity().y, 0.0f);
}

TEST_F(PhysicsTest, ControllerVelocityIsTheDistanceMovedOverTheFrame) {
    CreateFloor();
    CharacterController& controller = CreateController({0.0f, 0.0f, 0.0f});
    Walk(controller, {3.0f, 0.0f, 0.0f}, 30);
    // The velocity is derived from the real displacement of the last Move, so an unobstructed walk
    // must give back the requested 3 m/s. Any sideways drift from the floor contact would show up
    // in z.
    EXPECT_NEAR(controller.velocity().x, 3.0f, 1e-3f);
    EXPECT_NEAR(controller.velocity().z, 0.0f, 1e-3f);
}

TEST_F(PhysicsTest, ControllerSlidesAlongAWallWhenWalkingDiagonallyIntoIt) {
    CreateFloor();
    CreateBox("Wall", {0.0f, 1.0f, 2.0f}, {20.0f, 2.0f, 1.0f});  // front face at z = 1.5
    CharacterController& controller = CreateController({0.0f, 0.0f, 0.0f});
    // Both axes ask for 3 m in this second. The wall cuts z off at 0.92, while x has to keep
    // nearly its full 3 m, which shows that only the part of the move going into the wall is lost.
    Walk(controller, {3.0f, 0.0f, 3.0f}, 60);

    const glm::vec3 feet = controller.transform().Position();
    EXPECT_NEAR(feet.z, 1.5f - kGrownRadius, 0.01f) << "ends against the wall";
    EXPECT_GT(feet.x, 2.8f) << "kept moving along it";
    EXPECT_TRUE(HasFlag(controller.collisionFlags(), CollisionFlags::Sides));
    // Touching a wall must not cost the ground contact: both flags have to come out of the same
    // Move.
    EXPECT_TRUE(controller.isGrounded());
}

// Neighbouring boxes share an edge in the wall plane, and a capsule pressed against them can catch
// on that inner edge although the surface is flat. The test walks into such a wall at three angles
// from four starting points and requires both the right distance from it and an undiminished speed
// along it.
TEST_F(PhysicsTest, ControllerSlidesPastTheSeamsOfAWallBuiltOfSeveralBoxes) {
    struct Case {
        const char* name;
        float degrees;  // between the walk and the wall
    };
    const Case cases[] = {{"glancing", 10.0f}, {"shallow", 30.0f}, {"steep", 60.0f}};
    // A flight of five blocks whose sides make one wall at x = -7, on wide ground: the
    // player's capsule walking up along it meets a seam at every metre.
    CreateBox("Ground", {0.0f, -0.5f, 0.0f}, {240.0f, 1.0f, 240.0f});
    CreateBox("Step1", {-6.0f, 0.125f, 4.5f}, {2.0f, 0.25f, 1.0f});
    CreateBox("Step2", {-6.0f, 0.25f, 5.5f}, {2.0f, 0.5f, 1.0f});
    CreateBox("Step3", {-6.0f, 0.375f, 6.5f}, {2.0f, 0.75f, 1.0f});
    CreateBox("Step4", {-6.0f, 0.5f, 7.5f}, {2.0f, 1.0f, 1.0f});
    CreateBox("Top", {-6.0f, 0.5f, 9.75f}, {2.0f, 1.0f, 3.5f});
    const float speed = 5.335f;  // (m/s)
    for (const Case& c : cases) {
        // From several places beside the wall, as the seams are met at different points.
        for (const float startZ : {5.0f, 5.25f, 5.5f, 5.75f}) {
            SCOPED_TRACE(::testing::Message() << c.name << " from z = " << startZ);
            // The feet start at 0.082, just above the 0.08 skin, so the controller begins
            // practically at rest on the ground and does not have to fall or be pushed out first.
            CharacterController& controller = CreateController({-8.0f, 0.082f, startZ}, c.name);
            controller.SetHeight(1.8f);
            controller.SetRadius(0.35f);
            // Half of the 1.8 m height, which keeps the object's origin at the capsule's feet as
            // in the default controller.
            controller.SetCenter({0.0f, 0.9f, 0.0f});
            const float angle = glm::radians(c.degrees);
            // The wall runs along z, so the sine is the part pressing into it and the cosine the
            // part sliding along it. At 10 degrees that is about 0.93 m/s towards the wall, enough
            // to close the initial gap of 0.57 m within the 60 frames.
            const glm::vec3 walk = glm::vec3(std::sin(angle), 0.0f, std::cos(angle)) * speed;
            for (int frame = 0; frame < 60; ++frame) {
                SimulateSingleStep();
                // Uses a constant downward press of 2 m/s instead of Walk, so no vertical speed
                // carries over from one of the twelve runs to the next.
                controller.Move((walk + glm::vec3(0.0f, -2.0f, 0.0f)) * kStep);
            }

            const glm::vec3 feet = controller.transform().Position();
            // The capsule's own radius is 0.35 here, so kGrownRadius does not apply: the axis must
            // stop at -7 - 0.35 - 0.08 = -7.43.
            EXPECT_NEAR(feet.x, -7.0f - 0.35f - kSkin, 0.01f) << "against the wall";
            // Ninety percent of the free travel along z is required. Starting from z = 5 at 10
            // degrees, that is 5 + 0.9 * 5.25, or about 9.73. The bound is capped at 11.5, where
            // the last box ends.
            EXPECT_GT(feet.z, std::min(startZ + 0.9f * walk.z, 11.5f)) << "slid along it at its speed";
            // An active controller is itself an obstacle in the physics world, so the finished one
            // is taken out before the next starts at nearly the same place.
            controller.gameObject().SetActive(false);
        }
    }
}

// One step height and the expected outcome. The two values lie on either side of the controller's
// default step offset.
struct StepCase {
    const char* name;
    float height;  // (m)
    bool climbs;
};

class ControllerStepTest : public PhysicsTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(ControllerStepTest, WalksUpStepsNoHigherThanItsStepOffset) {
    const StepCase& step = GetParam();
    CreateFloor();
    // Centring the box at half its height puts its underside on the floor, so the top is exactly
    // at step.height.
    CreateBox("Step", {0.0f, step.height * 0.5f, 3.0f}, {10.0f, step.height, 4.0f});  // front face at z = 1
    CharacterController& controller = CreateController({0.0f, 0.0f, 0.0f});
    // Ninety frames cover up to 4.5 m, which reaches well past the face at z = 1 but stays short
    // of the step's far end at z = 5.
    Walk(controller, {0.0f, 0.0f, 3.0f}, 90);

    const glm::vec3 feet = controller.transform().Position();
    if (step.climbs) {
        EXPECT_NEAR(feet.y, RestingFeet(step.height, controller), 0.01f);
        EXPECT_GT(feet.z, 2.0f);
    } else {
        EXPECT_NEAR(feet.y, RestingFeet(0.0f, controller), 0.01f);
        // A looser bound than the 0.42 at which a flat wall would stop the axis. It only has to
        // prove that the capsule did not get onto the step.
        EXPECT_LT(feet.z, 1.0f - 0.4f);
    }
    EXPECT_TRUE(controller.isGrounded());
}

INSTANTIATE_TEST_SUITE_P(Steps, ControllerStepTest,
                         ::testing::Values(StepCase{"Low", 0.25f, true}, StepCase{"High", 0.5f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct RampCase {
    const char* name;
    float degrees;
    bool climbs;
};

class ControllerRampTest : public PhysicsTest, public ::testing::WithParamInterface<RampCase> {};

TEST_P(ControllerRampTest, WalksUpSlopesNoSteeperThanItsSlopeLimit) {
    const RampCase& ramp = GetParam();
    // The negative angle about x lifts the +z end of the plank.
    CreateFloor();
    // A 10 m plank rising along +z whose top face starts flush with the floor at z = 1.
    const glm::quat tilt = Mathf::Euler(-ramp.degrees, 0.0f, 0.0f);
    BoxCollider& plank = CreateBox("Ramp", glm::vec3(0.0f), {4.0f, 0.2f, 10.0f});
    // The offset is the vector from the near top edge to the plank's centre: half the 0.2
    // thickness down and half the 10 m length forward. Rotating it with the plank keeps that edge
    // at (0, 0, 1) for any angle, so there is no lip that would count as a step.
    plank.transform().SetPositionAndRotation(glm::vec3(0.0f, 0.0f, 1.0f) + tilt * glm::vec3(0.0f, -0.1f, 5.0f), tilt);
    CharacterController& controller = CreateController({0.0f, 0.0f, 0.0f});
    Walk(controller, {0.0f, 0.0f, 3.0f}, 120);

    const glm::vec3 feet = controller.transform().Position();
    if (ramp.climbs) {
        // At 30 degrees the surface gains about 0.58 m per metre, so a height of 1.5 means the
        // controller got to roughly z = 3.6.
        EXPECT_GT(feet.y, 1.5f);
        EXPECT_TRUE(controller.isGrounded());
    } else {
        // Some contact with the foot of the ramp is tolerated, but pressing against it for two
        // seconds must not add up to a climb.
        EXPECT_LT(feet.y, 0.25f);
        EXPECT_LT(feet.z, 1.5f);
    }
}

INSTANTIATE_TEST_SUITE_P(Ramps, ControllerRampTest,
                         ::testing::Values(RampCase{"Gentle", 30.0f, true}, RampCase{"Steep", 60.0f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Walking off a low edge must not produce airborne frames. Walk presses down at about 2.25 m/s, or
// 0.04 m per frame, which is far less than the 0.2 m drop, so the press alone does not bridge it
// at once.
TEST_F(PhysicsTest, ControllerSnapsDownWhenWalkingDownAStep) {
    CreateFloor();
    CreateBox("Landing", {0.0f, 0.1f, -3.0f}, {10.0f, 0.2f, 8.0f});  // 0.2 high, edge at z = 1
    CharacterController& controller = CreateController({0.0f, 0.2f, 0.0f});
    // Settles the controller on the landing first, because it is created with its feet at the
    // surface and without a ground contact.
    Walk(controller, glm::vec3(0.0f), 10);
    ASSERT_TRUE(controller.isGrounded());

    for (int i = 0; i < 60; ++i) {
        // Walks one frame per call so that a single ungrounded frame fails the test. A check after
        // the whole walk would miss a short hop.
        Walk(controller, {0.0f, 0.0f, 3.0f}, 1);
        EXPECT_TRUE(controller.isGrounded()) << "frame " << i;
    }
    EXPECT_NEAR(controller.transform().Position().y, RestingFeet(0.0f, controller), 0.01f);
}

struct PlatformCase {
    const char* name;
    glm::vec3 velocity;  // of the platform (m/s)
};

// Runs the same ride for a sideways, a rising and a sinking parent. Sinking is the case where the
// ground moves away from the feet, rising the one where it moves into them.
class ControllerOnPlatformTest : public PhysicsTest, public ::testing::WithParamInterface<PlatformCase> {};

TEST_P(ControllerOnPlatformTest, RidesAMovingParent) {
    const glm::vec3 velocity = GetParam().velocity;
    BoxCollider& platform = CreateBox("Platform", {0.0f, -0.5f, 0.0f}, {4.0f, 1.0f, 4.0f});
    CharacterController& controller = CreateController({0.0f, 0.5f, 0.0f});
    // CreateBox sizes the collider and leaves the transform's scale alone, so the child does not
    // inherit a 4 x 1 x 4 scale.
    controller.transform().SetParent(&platform.transform());
    Walk(controller, glm::vec3(0.0f), 30);
    ASSERT_TRUE(controller.isGrounded());

    const int frames = 120;
    for (int i = 0; i < frames; ++i) {
        // The platform moves before the controller's frame. The Move that follows then has to cope
        // with a position already changed through the parent.
        platform.transform().Translate(velocity * kStep);
        Walk(controller, glm::vec3(0.0f), 1);
    }
    // Two seconds of travel: Sideways gives (3, 0, 1), Rising and Sinking give 2 m up or down.
    // Walk is called with no horizontal velocity, so the ride itself has to supply x and z.
    const glm::vec3 travelled = velocity * (kStep * frames);
    const glm::vec3 feet = controller.transform().Position();
    EXPECT_NEAR(feet.x, travelled.x, 0.01f);
    EXPECT_NEAR(feet.z, travelled.z, 0.01f);
    EXPECT_NEAR(feet.y, RestingFeet(travelled.y, controller), 0.01f);
    EXPECT_TRUE(controller.isGrounded());
}

INSTANTIATE_TEST_SUITE_P(Platforms, ControllerOnPlatformTest,
                         ::testing::Values(PlatformCase{"Sideways", {1.5f, 0.0f, 0.5f}},
                                           PlatformCase{"Rising", {0.0f, 1.0f, 0.0f}},
                                           PlatformCase{"Sinking", {0.0f, -1.0f, 0.0f}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Makes an entering controller a child of its object, and lets it go when it leaves.
class Carrier : public Component, public ITriggerHandler {
public:
    void OnTriggerEnter(Collider& other) override {
        // Colliders without a controller also reach these callbacks and are ignored.
        if (auto* controller = other.gameObject().GetComponent<CharacterController>())
            controller->transform().SetParent(&transform());
    }
    void OnTriggerExit(Collider& other) override {
        if (auto* controller = other.gameObject().GetComponent<CharacterController>())
            controller->transform().SetParent(nullptr);
    }
};

TEST_F(PhysicsTest, ControllerParentedByAVolumeRidesItsPlatformUntilItWalksOff) {
    CreateBox("Ledge", {-6.0f, -0.5f, 0.0f}, {8.0f, 1.0f, 4.0f});
    BoxCollider& platform = CreateBox("Platform", {0.0f, -0.5f, 0.0f}, {4.0f, 1.0f, 4.0f});
    GameObject& volume = scene().CreateObject("Volume", &platform.transform());
    // The platform's centre is at -0.5, so the zone is centred at 0.5 and fills the space from the
    // platform's top to 1 m above it.
    volume.transform().SetLocalPosition({0.0f, 1.0f, 0.0f});
    BoxCollider& zone = volume.AddComponent<BoxCollider>();
    zone.SetSize({4.0f, 1.0f, 4.0f});
    zone.SetIsTrigger(true);
    volume.AddComponent<Carrier>();
    CharacterController& controller = CreateController({-4.0f, 0.0f, 0.0f});

    // Walks 3 m from x = -4 to about -1, across the joint between ledge and platform at x = -2.
    // The capsule enters the zone on the way, and the callback sets the parent during the walk.
    Walk(controller, {3.0f, 0.0f, 0.0f}, 60);
    ASSERT_EQ(controller.transform().Parent(), &volume.transform());
    // The ride is measured from here, since the exact boarding position depends on the walk before
    // it.
    const glm::vec3 boarded = controller.transform().Position();
    for (int i = 0; i < 60; ++i) {
        platform.transform().Translate({0.0f, 0.0f, 1.0f * kStep});
        Walk(controller, glm::vec3(0.0f), 1);
    }
    EXPECT_NEAR(controller.transform().Position().z, boarded.z + 1.0f, 0.01f);
    EXPECT_NEAR(controller.transform().Position().x, boarded.x, 0.01f);

    // Another 4.5 m takes the capsule past the zone's edge at x = 2, so the exit must arrive and
    // clear the parent.
    Walk(controller, {3.0f, 0.0f, 0.0f}, 90);
    EXPECT_EQ(controller.transform().Parent(), nullptr);
}

TEST_F(PhysicsTest, ControllerMovesOnFromWhereItWasTeleported) {
    CreateFloor();
    CharacterController& controller = CreateController({0.0f, 0.0f, 0.0f});
    Walk(controller, glm::vec3(0.0f), 10);

    controller.transform().SetPosition({10.0f, 0.0f, 5.0f});
    // There is no physics step between the teleport and this Move, so Move itself has to start
    // from the transform's new position instead of the one it last computed.
    controller.Move({0.1f, -0.01f, 0.0f});
    const glm::vec3 feet = controller.transform().Position();
    EXPECT_NEAR(feet.x, 10.1f, 1e-4f);
    EXPECT_NEAR(feet.z, 5.0f, 1e-4f);
    // The teleport put the feet at height 0, inside the skin. Even a tiny downward move must end
    // at the resting height.
    EXPECT_NEAR(feet.y, RestingFeet(0.0f, controller), 0.01f);
}

TEST_F(PhysicsTest, ControllerTeleportedIntoTheGroundIsPushedOut) {
    CreateFloor();
    CharacterController& controller = CreateController({0.0f, 0.0f, 0.0f});
    controller.transform().SetPosition({0.0f, -0.3f, 0.0f});
    controller.Move({0.0f, -0.01f, 0.0f});
    // One Move has to resolve the 0.3 m overlap, although the requested motion points further
    // down. The bound leaves room below the full 0.08 skin.
    EXPECT_GT(controller.transform().Position().y, 0.05f);
}

TEST_F(PhysicsTest, SwitchedOffControllerDoesNothingAndLeavesTheWorld) {
    CreateFloor();
    CharacterController& controller = CreateController({0.0f, 0.0f, 0.0f});
    // Counted relative to this value, so the test does not depend on how many bodies the floor
    // takes.
    const std::size_t bodies = physics.BodyCount();
    controller.SetEnabled(false);
    EXPECT_EQ(physics.BodyCount(), bodies - 1);
    EXPECT_EQ(controller.Move({1.0f, 0.0f, 0.0f}), CollisionFlags::None);
    EXPECT_EQ(controller.transform().Position(), glm::vec3(0.0f));

    controller.SetEnabled(true);
    EXPECT_EQ(physics.BodyCount(), bodies);
    // Works without a step in between, so enabling must restore the controller at once.
    controller.Move({1.0f, 0.0f, 0.0f});
    EXPECT_NEAR(controller.transform().Position().x, 1.0f, 1e-4f);
}

TEST_F(PhysicsTest, TriggerVolumesDoNotBlockTheController) {
    CreateFloor();
    CreateTriggerVolume("Volume", {0.0f, 1.0f, 2.0f}, {4.0f, 2.0f, 1.0f});
    CharacterController& controller = CreateController({0.0f, 0.0f, 0.0f});
    Walk(controller, {0.0f, 0.0f, 3.0f}, 90);
    EXPECT_GT(controller.transform().Position().z, 4.4f);
    // The exact list rules out repeated enters while the capsule stays inside, as well as a
    // missing exit.
    EXPECT_THAT(triggerLog, ::testing::ElementsAre("Volume.Enter(Player)", "Volume.Exit(Player)"));
}

TEST_F(PhysicsTest, ControllerBlocksOnLayersItCollidesWithOnly) {
    CreateFloor();
    BoxCollider& wall = CreateBox("Wall", {0.0f, 1.0f, 2.0f}, {20.0f, 2.0f, 1.0f});
    wall.gameObject().layer = 5;
    CharacterController& controller = CreateController({0.0f, 0.0f, 0.0f});
    // Both the wall's layer and the ignored pair are set after the colliders exist, so they have
    // to take effect on objects already in the world. The controller is on layer 0.
    physics.IgnoreLayerCollision(0, 5);
    Walk(controller, {0.0f, 0.0f, 3.0f}, 60);
    EXPECT_GT(controller.transform().Position().z, 2.9f);
}

TEST_F(PhysicsTest, ControllerPassesThroughCollidersOfItsOwnChildren) {
    CreateFloor();
    CharacterController& controller = CreateController({0.0f, 0.0f, 0.0f});
    GameObject& shield = scene().CreateObject("Shield", &controller.transform());
    // The box sits directly in front of the capsule and moves along with it. If it counted as an
    // obstacle, the controller would block itself from the first frame.
    shield.transform().SetLocalPosition({0.0f, 1.0f, 0.6f});
    shield.AddComponent<BoxCollider>();
    Walk(controller, {0.0f, 0.0f, 3.0f}, 30);
    EXPECT_NEAR(controller.transform().Position().z, 1.5f, 1e-3f);
    EXPECT_TRUE(controller.isGrounded());
}

// Each Move here mixes walking with a downward press, yet a hit must report the direction of the
// part that caused it: straight sideways for the crate and straight down for the floor, never the
// diagonal sum.
TEST_F(PhysicsTest, HitReportsCarryTheDirectionOfThePartOfTheMoveThatHit) {
    CreateFloor();
    CreateBox("Crate", {2.0f, 0.5f, 0.0f}, glm::vec3(1.0f));
    CharacterController& controller = CreateController({0.0f, 0.0f, 0.0f});
    HitRecorder& recorder = controller.gameObject().AddComponent<HitRecorder>();
    Walk(controller, {3.0f, 0.0f, 0.0f}, 60);

    const auto crateHits = recorder.On("Crate");
    ASSERT_FALSE(crateHits.empty());
    for (const ControllerColliderHit& hit : crateHits) {
        EXPECT_NEAR(hit.moveDirection.x, 1.0f, 1e-4f);
        EXPECT_NEAR(hit.moveDirection.y, 0.0f, 1e-4f);
        EXPECT_NEAR(hit.normal.x, -1.0f, 0.01f);
        EXPECT_NEAR(hit.point.x, 1.5f, 0.01f);
        EXPECT_EQ(hit.controller, &controller);
    }
    const auto floorHits = recorder.On("Floor");
    ASSERT_FALSE(floorHits.empty());
    // Takes the last floor hit, which belongs to the settled walk rather than to the first contact
    // after creation.
    EXPECT_EQ(floorHits.back().moveDirection, glm::vec3(0.0f, -1.0f, 0.0f));
    EXPECT_NEAR(controller.transform().Position().x, 1.5f - kGrownRadius, 0.01f);
}

// With no physics system there is nothing to collide with, so Move applies the whole displacement,
// even downwards, and reports neither contacts nor ground.
TEST(CharacterControllerWithoutPhysicsTest, MovesFreely) {
    Engine bare;
    CharacterController& controller = bare.scene().CreateObject("Player").AddComponent<CharacterController>();
    EXPECT_EQ(controller.Move({1.0f, -1.0f, 0.0f}), CollisionFlags::None);
    EXPECT_EQ(controller.transform().Position(), glm::vec3(1.0f, -1.0f, 0.0f));
    EXPECT_FALSE(controller.isGrounded());
}

TEST(CharacterControllerSettingsTest, StepOffsetStaysBelowTheHeight) {
    Engine engine;
    CharacterController& controller = engine.scene().CreateObject("Player").AddComponent<CharacterController>();
    controller.SetStepOffset(5.0f);
    EXPECT_LT(controller.stepOffset(), controller.height());
    // Shrinking the height must pull the stored step offset down as well, because the limit has to
    // hold whichever of the two is set last.
    controller.SetHeight(0.2f);
    EXPECT_LT(controller.stepOffset(), 0.2f);
    controller.SetSkinWidth(-1.0f);
    EXPECT_GT(controller.skinWidth(), 0.0f);
}

}  // namespace
}  // namespace engine::test
