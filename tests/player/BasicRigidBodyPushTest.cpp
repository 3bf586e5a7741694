/*
 * Checks which controller hits make BasicRigidBodyPush move a body, and how fast. The table test
 * hands the component a hit built by hand and reads the box's velocity straight afterwards,
 * without stepping the engine. The last test covers the whole path instead: a player walks into a
 * crate in a running world and the crate's position is checked.
 */
#include "src/player/BasicRigidBodyPush.h"

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/Core/Engine.h"
#include "engine/Core/GameObject.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Physics/CharacterController.h"
#include "engine/Physics/ControllerColliderHit.h"
#include "engine/Physics/PhysicsSystem.h"
#include "engine/Physics/Rigidbody.h"
#include "scenes/Layers.h"
#include "tests/player/PlayerWorldFixture.h"

namespace {

// One hit reported to the component, against a box on some layer with or without a body.
struct PushCase {
    // Becomes the end of the test's name, so it must be unique and hold only letters, digits or
    // underscores.
    const char* name;
    bool canPush;
    int layer;
    bool hasBody;
    bool kinematic;
    glm::vec3 moveDirection;
    // Not compared when hasBody is false, as there is then no velocity to read.
    glm::vec3 velocity;  // of the box right after the hit (m/s), for a 1 kg box
};

class BasicRigidBodyPushTest : public testing::TestWithParam<PushCase> {
protected:
    engine::Engine engine;
    // Must stay below engine, because members are initialised in order of declaration and this one
    // calls into it.
    engine::PhysicsSystem& physics = engine.AddSystem(std::make_unique<engine::PhysicsSystem>());
};

TEST_P(BasicRigidBodyPushTest, PushesOnlyLooseBodiesOnItsLayersAndNotFromAbove) {
    const PushCase& c = GetParam();
    engine::GameObject& character = engine.scene().CreateObject("Character");
    auto& controller = character.AddComponent<engine::CharacterController>();
    auto& push = character.AddComponent<BasicRigidBodyPush>();
    push.canPush = c.canPush;
    // Pushable is the one layer in the mask, so the row on the Ground layer is turned away by its
    // layer alone.
    push.pushLayers = Layers::Mask(Layers::Pushable);

    engine::GameObject& box = engine.scene().CreateObject("Box");
    box.layer = c.layer;
    box.transform().SetPosition({0.0f, 0.5f, 3.0f});
    auto& collider = box.AddComponent<engine::BoxCollider>();
    engine::Rigidbody* body = nullptr;
    if (c.hasBody) {
        body = &box.AddComponent<engine::Rigidbody>();
        body->SetUseGravity(false);
        body->SetIsKinematic(c.kinematic);
    }

    engine::ControllerColliderHit hit;
    hit.collider = &collider;
    hit.controller = &controller;
    hit.moveDirection = c.moveDirection;
    push.OnControllerColliderHit(hit);

    // Without a body, the row checks just that the hit is handled without a crash.
    if (body) {
        const glm::vec3 v = body->velocity();
        EXPECT_NEAR(glm::distance(v, c.velocity), 0.0f, 1e-4f) << v.x << ", " << v.y << ", " << v.z;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Hits, BasicRigidBodyPushTest,
    testing::Values(
        PushCase{"ALooseCrateIsPushedAlongTheGround", true, Layers::Pushable, true, false, {0.6f, 0.0f, 0.8f},
                 {0.66f, 0.0f, 0.88f}},
        PushCase{"TheUpwardPartOfTheMoveIsDropped", true, Layers::Pushable, true, false, {0.0f, 0.6f, 0.8f},
                 {0.0f, 0.0f, 0.88f}},
        PushCase{"SlightlyDownwardStillPushes", true, Layers::Pushable, true, false, {0.0f, -0.3f, 0.954f},
                 {0.0f, 0.0f, 1.0494f}},
        PushCase{"SteeplyDownIsStandingOnIt", true, Layers::Pushable, true, false, {0.0f, -0.31f, 0.95f},
                 {0.0f, 0.0f, 0.0f}},
        PushCase{"KinematicBodiesStay", true, Layers::Pushable, true, true, {1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
        PushCase{"OtherLayersStay", true, Layers::Ground, true, false, {1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
        PushCase{"NothingWhileSwitchedOff", false, Layers::Pushable, true, false, {1.0f, 0.0f, 0.0f},
                 {0.0f, 0.0f, 0.0f}},
        PushCase{"AStaticColliderIsIgnored", true, Layers::Pushable, false, false, {1.0f, 0.0f, 0.0f},
                 {0.0f, 0.0f, 0.0f}}),
    [](const auto& info) { return std::string(info.param.name); });

using PlayerPushTest = PlayerWorldTest;

// Forward input has to carry the player along +z, where the crate waits 3 units away on the same
// line.
TEST_F(PlayerPushTest, ThePlayerWalkingIntoACrateShovesItAhead) {
    Floor();
    engine::GameObject& crate = engine::CreateGameObject("Crate");
    crate.layer = Layers::Pushable;
    crate.transform().SetPosition({0.0f, 0.5f, 3.0f});
    crate.AddComponent<engine::BoxCollider>();
    crate.AddComponent<engine::Rigidbody>().SetMass(2.0f);
    MakePlayer({0.0f, 0.0f, 0.0f});
    Settle();
    inputs->move = {0.0f, 1.0f};
    Step(90);
    // The crate starts at z = 3, so passing 4 means it was shoved more than one unit. The bounds
    // are loose because the exact path comes out of the simulation.
    EXPECT_GT(crate.transform().Position().z, 4.0f);
    EXPECT_NEAR(crate.transform().Position().x, 0.0f, 0.3f);
}

}  // namespace
