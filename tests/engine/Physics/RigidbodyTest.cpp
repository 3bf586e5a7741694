/*
 * Checks how a Rigidbody moves its object: falling and resting, forces, kinematic motion, layers,
 * and switching bodies or objects on and off. Each test builds boxes with the fixture, changes
 * them through components, runs fixed steps and then reads the transform, which the simulation
 * writes back for dynamic bodies. For kinematic bodies the direction is reversed and the transform
 * drives the body. A box of height 1 at rest on the floor has its centre at 0.5, which is where
 * many of the expected heights come from.
 */
#include <string>

#include "tests/engine/Physics/PhysicsFixture.h"

namespace engine::test {
namespace {

TEST_F(PhysicsTest, DynamicBoxFallsAndComesToRestOnTheFloor) {
    CreateFloor();
    Rigidbody& box = CreateDynamicBox("Crate", {0.0f, 3.0f, 0.0f}, glm::vec3(1.0f));
    SimulateSingleStep();
    EXPECT_LT(box.transform().Position().y, 3.0f) << "written back after the first step";

    Simulate(240);
    // The tolerance allows for the slight overlap or gap a contact solver leaves at rest.
    EXPECT_NEAR(box.transform().Position().y, 0.5f, 0.02f);
    EXPECT_LT(glm::length(box.velocity()), 0.05f);
}

TEST_F(PhysicsTest, PushedBoxSlidesAlongTheFloor) {
    CreateFloor();
    Rigidbody& box = CreateDynamicBox("Crate", {0.0f, 0.5f, 0.0f}, glm::vec3(1.0f));
    // Lets the box settle so that the push acts on a resting body.
    Simulate(30);
    box.AddForce({4.0f, 0.0f, 0.0f}, ForceMode::Impulse);
    // Read before any step: 4 N s on the default 1 kg gives 4 m/s immediately.
    EXPECT_NEAR(box.velocity().x, 4.0f, 1e-4f) << "an impulse acts at once";
    Simulate(60);
    // Friction slows the box, so the bound is far below the 4 m it would cover if it kept its
    // speed.
    EXPECT_GT(box.transform().Position().x, 0.5f);
}

struct ForceCase {
    const char* name;
    ForceMode mode;
    glm::vec3 push;
    float expectedSpeed;  // after one step, for a 2 kg body (m/s)
};

class RigidbodyForceTest : public PhysicsTest, public ::testing::WithParamInterface<ForceCase> {};

// The 2 kg mass separates the modes. Over a step of 1/60 s, Force gives 120 / 2 / 60 = 1 and
// Acceleration 60 / 60 = 1 without regard to mass; Impulse gives 4 / 2 = 2 and VelocityChange the
// full 4.
TEST_P(RigidbodyForceTest, EachModeChangesTheVelocityItsOwnWay) {
    const ForceCase& push = GetParam();
    Rigidbody& body = CreateDynamicBox("Crate", {0.0f, 10.0f, 0.0f}, glm::vec3(1.0f), 2.0f);
    // Without gravity, and with no floor in the scene, the push is the only thing that can change
    // the velocity.
    body.SetUseGravity(false);
    SimulateSingleStep();
    body.AddForce(push.push, push.mode);
    SimulateSingleStep();
    EXPECT_NEAR(body.velocity().x, push.expectedSpeed, 1e-3f);
    EXPECT_NEAR(body.velocity().y, 0.0f, 1e-6f);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, RigidbodyForceTest,
    ::testing::Values(ForceCase{"Force", ForceMode::Force, {120.0f, 0.0f, 0.0f}, 1.0f},
                      ForceCase{"Acceleration", ForceMode::Acceleration, {60.0f, 0.0f, 0.0f}, 1.0f},
                      ForceCase{"Impulse", ForceMode::Impulse, {4.0f, 0.0f, 0.0f}, 2.0f},
                      ForceCase{"VelocityChange", ForceMode::VelocityChange, {4.0f, 0.0f, 0.0f}, 4.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, ForceActsOnlyForTheFrameItWasAdded) {
    Rigidbody& body = CreateDynamicBox("Crate", {0.0f, 10.0f, 0.0f}, glm::vec3(1.0f));
    body.SetUseGravity(false);
    body.AddForce({0.0f, 0.0f, 0.0f});
    SimulateSingleStep();
    body.AddForce({60.0f, 0.0f, 0.0f});
    // One step of 60 N on 1 kg adds 1 m/s. If the force stayed on for the three steps, the speed
    // would be 3.
    Simulate(3);
    EXPECT_NEAR(body.velocity().x, 1.0f, 1e-3f);
}

TEST_F(PhysicsTest, KinematicBodyIgnoresGravityAndFollowsItsTransform) {
    Rigidbody& body = CreateDynamicBox("Lift", {0.0f, 2.0f, 0.0f}, glm::vec3(1.0f));
    body.SetIsKinematic(true);
    Simulate(30);
    // Compared exactly, because a kinematic body's transform must not pick up even rounding errors
    // from the simulation.
    EXPECT_EQ(body.transform().Position(), glm::vec3(0.0f, 2.0f, 0.0f));
    body.transform().SetPosition({1.0f, 2.0f, 0.0f});
    SimulateSingleStep();
    EXPECT_EQ(body.transform().Position(), glm::vec3(1.0f, 2.0f, 0.0f));
}

TEST_F(PhysicsTest, KinematicPlatformCarriesABoxRestingOnIt) {
    Rigidbody& platform = CreateDynamicBox("Platform", {0.0f, 0.0f, 0.0f}, {6.0f, 0.5f, 6.0f});
    platform.SetIsKinematic(true);
    Rigidbody& crate = CreateDynamicBox("Crate", {0.0f, 0.75f, 0.0f}, glm::vec3(0.5f));
    // The crate starts 0.25 m above its resting place, so it needs time to land before the lift
    // begins. The platform's top is at 0.25, which puts the resting crate's centre at 0.5.
    Simulate(30);
    for (int i = 0; i < 60; ++i) {
        // The platform moves before the step, so the step sees the new target and can push the
        // crate along. One metre of lift takes the crate from 0.5 to 1.5.
        platform.transform().Translate({0.0f, 1.0f * kStep, 0.0f});
        SimulateSingleStep();
    }
    EXPECT_NEAR(crate.transform().Position().y, 1.5f, 0.05f);
}

TEST_F(PhysicsTest, BodiesOnIgnoredLayersPassThroughEachOther) {
    physics.IgnoreLayerCollision(1, 2);
    CreateFloor().gameObject().layer = 2;
    Rigidbody& box = CreateDynamicBox("Crate", {0.0f, 1.0f, 0.0f}, glm::vec3(1.0f));
    box.gameObject().layer = 1;
    Simulate(60);
    // The slab is 1 m thick, so a centre below -1 shows that the box has gone through it and is
    // not merely sunk in.
    EXPECT_LT(box.transform().Position().y, -1.0f);
}

TEST_F(PhysicsTest, RigidbodySwitchedOffLeavesItsColliderStill) {
    CreateFloor();
    Rigidbody& box = CreateDynamicBox("Crate", {0.0f, 3.0f, 0.0f}, glm::vec3(1.0f));
    // Without its body the box remains as a still collider in the air; enabling it again must make
    // it dynamic from the same place.
    box.SetEnabled(false);
    Simulate(30);
    EXPECT_EQ(box.transform().Position(), glm::vec3(0.0f, 3.0f, 0.0f));
    EXPECT_FALSE(box.HasBody());
    box.SetEnabled(true);
    Simulate(30);
    EXPECT_LT(box.transform().Position().y, 3.0f);
}

TEST_F(PhysicsTest, DisabledObjectDoesNotCollide) {
    BoxCollider& floor = CreateFloor();
    Rigidbody& box = CreateDynamicBox("Crate", {0.0f, 1.0f, 0.0f}, glm::vec3(1.0f));
    // Deactivating the object has to remove its collider from the world, although the Rigidbody
    // above it stays active.
    floor.gameObject().SetActive(false);
    Simulate(60);
    EXPECT_LT(box.transform().Position().y, -1.0f);
}

TEST_F(PhysicsTest, RigidbodyAddedAfterItsColliderStartsFalling) {
    BoxCollider& box = CreateBox("Crate", {0.0f, 3.0f, 0.0f}, glm::vec3(1.0f));
    // These steps run with the collider on its own, so the Rigidbody added next has to turn an
    // existing still collider into a moving one.
    Simulate(5);
    Rigidbody& body = box.gameObject().AddComponent<Rigidbody>();
    // Set before the new body has seen a step; the velocity must survive into the first one, which
    // the x check confirms.
    body.SetVelocity({1.0f, 0.0f, 0.0f});
    SimulateSingleStep();
    EXPECT_LT(box.transform().Position().y, 3.0f);
    EXPECT_GT(box.transform().Position().x, 0.0f);
    EXPECT_EQ(box.attachedRigidbody(), &body);
}

TEST_F(PhysicsTest, CollidersCarriedByABodyFollowItWithoutPushingIt) {
    CreateFloor();
    Rigidbody& body = CreateDynamicBox("Cart", {0.0f, 2.0f, 0.0f}, glm::vec3(1.0f));
    GameObject& handle = scene().CreateObject("Handle", &body.transform());
    // The handle spans 0.15 to 0.65 above the cart's centre and so overlaps the cart's own box. If
    // the two collided with each other, the overlap would throw the cart sideways or keep it from
    // resting.
    handle.transform().SetLocalPosition({0.0f, 0.4f, 0.0f});
    handle.AddComponent<BoxCollider>().SetSize(glm::vec3(0.5f));
    Simulate(180);
    EXPECT_NEAR(body.transform().Position().y, 0.5f, 0.02f);
    EXPECT_NEAR(body.transform().Position().x, 0.0f, 0.02f);
    // The cart's resting height of 0.5 plus the local offset of 0.4.
    EXPECT_NEAR(handle.transform().Position().y, 0.9f, 0.02f);
}

TEST_F(PhysicsTest, ScaledObjectScalesItsCollider) {
    CreateFloor();
    Rigidbody& plank = CreateDynamicBox("Plank", {0.0f, 3.0f, 0.0f}, glm::vec3(1.0f));
    // Scaled after the collider exists. The size of 1 times 0.5 gives a plank half a metre thick,
    // so its centre rests at 0.25 instead of 0.5.
    plank.transform().SetLocalScale({4.0f, 0.5f, 4.0f});
    Simulate(180);
    EXPECT_NEAR(plank.transform().Position().y, 0.25f, 0.02f);
}

}  // namespace
}  // namespace engine::test
