/*
 * Runs a camera rig inside a real engine, frame by frame, and checks where the camera ends up, how
 * it is turned and what the rig reports about being blocked. A test builds a target, a rig and,
 * where needed, walls, changes fields or transforms, then steps the engine before it reads the
 * camera. Unblocked places are mostly compared with a formula that uses the rig's own fields, so
 * it holds for whatever distance and shoulder offset a test picks. Collision tests add the physics
 * system before they create colliders.
 */
#include <algorithm>
#include <memory>
#include <ostream>
#include <string>

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include "engine/Core/Engine.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Scene.h"
#include "engine/Math/Mathf.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Physics/CharacterController.h"
#include "engine/Physics/PhysicsSystem.h"
#include "engine/Render/Camera.h"
#include "engine/Render/CameraRig.h"
#include "engine/Render/CameraRigDriver.h"

namespace engine {
namespace {

// The settling tests count on this length: 120 steps make 2 seconds.
constexpr float kFrame = 1.0f / 60.0f;
constexpr float kTolerance = 1e-3f;

::testing::AssertionResult Near(glm::vec3 expected, glm::vec3 actual, float tolerance = kTolerance) {
    // Each axis is compared on its own, so a point may be off by the tolerance along x, y and z at
    // once. A NaN component fails, since no ordered comparison with NaN is true.
    if (glm::all(glm::lessThanEqual(glm::abs(expected - actual), glm::vec3(tolerance))))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "expected (" << expected.x << ", " << expected.y << ", " << expected.z
                                         << ") but got (" << actual.x << ", " << actual.y << ", " << actual.z << ")";
}

::testing::AssertionResult SameRotation(glm::quat expected, glm::quat actual) {
    // A quaternion and its negative describe the same rotation, hence the absolute value. The dot
    // product is the cosine of half the angle between the two, so this limit lets through a
    // difference of about half a degree.
    if (std::abs(glm::dot(expected, actual)) > 1.0f - 1e-5f) return ::testing::AssertionSuccess();
    // Angles serve the failure message alone: equal rotations can be written with different Euler
    // angles, so comparing these would give false failures.
    const glm::vec3 e = Mathf::EulerAngles(expected), a = Mathf::EulerAngles(actual);
    return ::testing::AssertionFailure() << "expected angles (" << e.x << ", " << e.y << ", " << e.z << ") but got ("
                                         << a.x << ", " << a.y << ", " << a.z << ")";
}

// Turns its object by a fixed yaw in every after-frame step, as the player's controller turns
// the camera target.
class Turner : public Component {
public:
    // Far above the half degree that SameRotation accepts, so a camera lagging one frame behind
    // the turn is caught.
    float yawPerFrame = 10.0f;  // (degrees)
    void LateUpdate() override { transform().Rotate({0.0f, yawPerFrame, 0.0f}); }
};

// A camera with a rig following a target, with or without physics. The rig is rigid (no
// damping) unless a test says otherwise.
class CameraRigTest : public ::testing::Test {
protected:
    Engine engine;

    Scene& scene() { return engine.scene(); }
    void AddPhysics() { engine.AddSystem(std::make_unique<PhysicsSystem>()); }

    // The parent is given at creation and the pose afterwards, so the pose is applied to an object
    // that already has its place in the hierarchy.
    GameObject& CreateTarget(glm::vec3 position, glm::vec3 euler = glm::vec3(0.0f), Transform* parent = nullptr) {
        GameObject& target = scene().CreateObject("CameraTarget", parent);
        target.transform().SetPosition(position);
        target.transform().SetEulerAngles(euler);
        return target;
    }

    // A null target leaves the follow field untouched, for tests that set it later. Without
    // damping one step is enough to reach the final place, so most tests can check right after a
    // single Step.
    CameraRig& CreateRig(GameObject* target) {
        GameObject& camera = scene().CreateObject("MainCamera");
        camera.tag = "MainCamera";
        camera.AddComponent<Camera>();
        CameraRig& rig = camera.AddComponent<CameraRig>();
        rig.damping = 0.0f;
        if (target) rig.follow = &target->transform();
        return rig;
    }

    // The faces follow from centre and size: a wall centred at z = -2 and 0.2 m deep has its near
    // face at z = -1.9. The expected camera places below are worked out this way.
    BoxCollider& CreateWall(glm::vec3 center, glm::vec3 size, bool trigger = false, int layer = 0) {
        GameObject& wall = scene().CreateObject("Wall");
        wall.layer = layer;
        wall.transform().SetPosition(center);
        BoxCollider& box = wall.AddComponent<BoxCollider>();
        box.SetSize(size);
        box.SetIsTrigger(trigger);
        return box;
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.Step(kFrame);
    }

    // Where an unblocked rig puts the camera for a target pose.
    static glm::vec3 Expected(const CameraRig& rig, const Transform& target) {
        // The offset is built in the target's own axes and then rotated, so "behind" turns with
        // the target. With no rotation, a target at (1, 1.5, 2), a shoulder of (0.4, 0.2, 0) and a
        // distance of 4 give (1.4, 1.7, -2).
        return target.Position() + target.Rotation() * (rig.shoulderOffset + glm::vec3(0.0f, 0.0f, -rig.distance));
    }
};

TEST_F(CameraRigTest, SitsBehindTheTargetOverItsShoulderAtTheDefaultDistance) {
    GameObject& target = CreateTarget({1.0f, 1.5f, 2.0f});
    CameraRig& rig = CreateRig(&target);

    Step();

    // Written out as numbers instead of through Expected, which would follow a changed default and
    // hide it.
    EXPECT_TRUE(Near({1.4f, 1.7f, -2.0f}, rig.transform().Position()));
    EXPECT_TRUE(SameRotation(target.transform().Rotation(), rig.transform().Rotation()));
    // The distance is measured from the target itself, shoulder offset included: the square root
    // of 16.2, about 4.02 m and not 4.
    EXPECT_NEAR(rig.CurrentDistance(), glm::length(glm::vec3(0.4f, 0.2f, -4.0f)), kTolerance);
    EXPECT_FALSE(rig.IsBlocked());
}

TEST_F(CameraRigTest, PlacesTheCameraAlongTheTargetsRotationForEveryPose) {
    struct Case {
        glm::vec3 euler;
        float distance;
        glm::vec3 shoulder;
    };
    const Case cases[] = {
        {{0.0f, 90.0f, 0.0f}, 4.0f, {0.4f, 0.2f, 0.0f}},
        {{30.0f, 0.0f, 0.0f}, 4.0f, {0.0f, 0.0f, 0.0f}},   // looking down: the camera rises behind
        {{-20.0f, 215.0f, 0.0f}, 6.5f, {-0.5f, 0.3f, 0.1f}},
        {{70.0f, -45.0f, 0.0f}, 2.0f, {0.4f, 0.2f, 0.0f}},
    };
    GameObject& target = CreateTarget({0.0f, 1.4f, 0.0f});
    CameraRig& rig = CreateRig(&target);
    // One rig serves all the poses, so each pass also shows that new values of distance and
    // shoulder take effect on the next step.
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "euler " << c.euler.x << ", " << c.euler.y);
        target.transform().SetEulerAngles(c.euler);
        rig.distance = c.distance;
        rig.shoulderOffset = c.shoulder;

        Step();

        EXPECT_TRUE(Near(Expected(rig, target.transform()), rig.transform().Position()));
        EXPECT_TRUE(SameRotation(target.transform().Rotation(), rig.transform().Rotation()));
        // Holds for the second case alone, where the 30 degree pitch lifts the camera by 4 *
        // sin(30), or 2 m.
        if (c.euler.x > 0.0f && c.shoulder.y == 0.0f) {
            EXPECT_GT(rig.transform().Position().y, target.transform().Position().y);
        }
    }
}

TEST_F(CameraRigTest, FollowsATurnMadeLaterInTheSameAfterFrameStepByAComponentCreatedAfterIt) {
    // The rig must be created before the target: its own after-frame step would then come before
    // the Turner's, and a rig placing the camera there would be one turn behind.
    CameraRig& rig = CreateRig(nullptr);
    GameObject& target = CreateTarget({0.0f, 1.4f, 0.0f});
    target.AddComponent<Turner>();
    rig.follow = &target.transform();

    Step();  // the frame the target is set: the rig places the camera itself, before the turn
    for (int frame = 0; frame < 5; ++frame) {
        Step();
        EXPECT_TRUE(SameRotation(target.transform().Rotation(), rig.transform().Rotation())) << "frame " << frame;
        EXPECT_TRUE(Near(Expected(rig, target.transform()), rig.transform().Position())) << "frame " << frame;
    }
    // Following over many frames must not pile up drivers on the camera object.
    EXPECT_EQ(rig.gameObject().GetComponents<CameraRigDriver>().size(), 1u);
}

TEST_F(CameraRigTest, ANewTargetGetsANewDriverAndTheCameraJumpsToIt) {
    GameObject& first = CreateTarget({0.0f, 1.0f, 0.0f});
    GameObject& second = CreateTarget({50.0f, 1.0f, 0.0f}, {0.0f, 180.0f, 0.0f});
    CameraRig& rig = CreateRig(&first);
    // Strong damping makes the jump meaningful: a camera that merely trailed would still be far
    // from a target 50 m away after one step.
    rig.damping = 0.5f;
    Step(3);

    rig.follow = &second.transform();
    Step();

    EXPECT_TRUE(Near(Expected(rig, second.transform()), rig.transform().Position()));
    // The drivers are counted one frame after the switch, so a replaced driver may linger through
    // the frame of the switch itself.
    Step();
    EXPECT_EQ(rig.gameObject().GetComponents<CameraRigDriver>().size(), 1u);
}

TEST_F(CameraRigTest, DampingTrailsAMovingTargetThenSettlesAndSnapJumps) {
    GameObject& target = CreateTarget({0.0f, 1.4f, 0.0f});
    CameraRig& rig = CreateRig(&target);
    rig.damping = 0.1f;
    // The first step puts the camera in place, so the movement measured next comes from the
    // target's shift alone.
    Step();
    const glm::vec3 before = rig.transform().Position();

    target.transform().Translate({2.0f, 0.0f, 0.0f});
    Step();
    const float moved = rig.transform().Position().x - before.x;
    // Strictly between the two limits: a camera that stayed put fails the first check, one that
    // jumped the whole 2 m fails the second.
    EXPECT_GT(moved, 0.0f);
    EXPECT_LT(moved, 2.0f);

    // Two seconds are twenty times the damping value, enough for the rest of the lag to fall below
    // the tolerance.
    Step(120);
    EXPECT_TRUE(Near(Expected(rig, target.transform()), rig.transform().Position()));

    target.transform().Translate({0.0f, 0.0f, 30.0f});
    // Snap comes after the target has moved and before the step. Without it the damping would
    // leave the camera far short of the 30 m shift.
    rig.Snap();
    Step();
    EXPECT_TRUE(Near(Expected(rig, target.transform()), rig.transform().Position()));
}

TEST_F(CameraRigTest, PullsInFrontOfAWallBetweenTheTargetAndTheCamera) {
    struct Case {
        const char* name;
        float radius;
        float expectedZ;  // the wall's near face is at z = -1.9
    };
    const Case cases[] = {
        {"sphere", 0.2f, -1.7f},
        {"ray", 0.0f, -1.9f},
    };
    AddPhysics();
    CreateWall({0.0f, 1.0f, -2.0f}, {10.0f, 10.0f, 0.2f});
    GameObject& target = CreateTarget({0.0f, 1.4f, 0.0f});
    CameraRig& rig = CreateRig(&target);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rig.collisionRadius = c.radius;

        // The second case moves the camera outwards from -1.7 to -1.9 within one step, so it also
        // relies on the default return time causing no delay.
        Step();

        const glm::vec3 camera = rig.transform().Position();
        EXPECT_TRUE(rig.IsBlocked());
        EXPECT_NEAR(camera.z, c.expectedZ, 0.02f);
        // Tighter than the check before it: the camera may stop a little short, but must not pass
        // the face.
        EXPECT_GE(camera.z, -1.9f - 1e-3f);
        // Still on the arm from the target towards the free camera place.
        const glm::vec3 arm = glm::normalize(Expected(rig, target.transform()) - target.transform().Position());
        EXPECT_TRUE(Near(target.transform().Position() + arm * rig.CurrentDistance(), camera));
        EXPECT_TRUE(SameRotation(target.transform().Rotation(), rig.transform().Rotation()));
    }
}

TEST_F(CameraRigTest, GoesBackToItsFullDistanceOnceTheWallIsGone) {
    AddPhysics();
    BoxCollider& wall = CreateWall({0.0f, 1.0f, -2.0f}, {10.0f, 10.0f, 0.2f});
    GameObject& target = CreateTarget({0.0f, 1.4f, 0.0f});
    CameraRig& rig = CreateRig(&target);
    Step();
    // Without this the later checks would also pass for a rig that never noticed the wall.
    ASSERT_TRUE(rig.IsBlocked());

    wall.gameObject().SetActive(false);
    Step();

    EXPECT_FALSE(rig.IsBlocked());
    EXPECT_TRUE(Near(Expected(rig, target.transform()), rig.transform().Position()));
}

TEST_F(CameraRigTest, PullsInAtOnceButGoesBackOutOverItsReturnTime) {
    AddPhysics();
    BoxCollider& wall = CreateWall({0.0f, 1.0f, -2.0f}, {10.0f, 10.0f, 0.2f});
    GameObject& target = CreateTarget({0.0f, 1.4f, 0.0f});
    CameraRig& rig = CreateRig(&target);
    rig.returnTime = 0.3f;
    const float full = glm::length(rig.shoulderOffset + glm::vec3(0.0f, 0.0f, -rig.distance));
    // The wall is switched off first so that the rig starts at its full distance of about 4.02 m
    // and the pull-in can be seen as a change.
    wall.gameObject().SetActive(false);
    Step();
    ASSERT_NEAR(rig.CurrentDistance(), full, kTolerance);

    wall.gameObject().SetActive(true);
    Step();
    const float blocked = rig.CurrentDistance();
    // Along the slightly slanted arm the wall's face is about 1.91 m away, so a distance under 1.8
    // m also shows that the camera keeps clear of it.
    EXPECT_LT(blocked, 1.8f) << "in front of the wall in the first frame";

    wall.gameObject().SetActive(false);
    Step();
    EXPECT_GT(rig.CurrentDistance(), blocked);
    // One frame is a small part of the 0.3 s return time, so more than half a metre must still be
    // missing.
    EXPECT_LT(rig.CurrentDistance(), full - 0.5f) << "on its way out, not there yet";
    Step(120);
    // Two seconds are over six return times. The wider tolerance leaves room for a small
    // remainder.
    EXPECT_NEAR(rig.CurrentDistance(), full, 0.01f);
    EXPECT_TRUE(Near(Expected(rig, target.transform()), rig.transform().Position(), 0.01f));
}

TEST_F(CameraRigTest, NeverComesInsideTheCharacterItFollowsAndSwingsUpOverItsHeadInstead) {
    AddPhysics();
    GameObject& player = scene().CreateObject("Player");
    CharacterController& capsule = player.AddComponent<CharacterController>();  // radius 0.5, 0 to 2 m
    GameObject& target = CreateTarget({0.0f, 1.5f, 0.0f}, glm::vec3(0.0f), &player.transform());
    CameraRig& rig = CreateRig(&target);
    // A tall wall just behind the character's back: the arm ends within the capsule.
    CreateWall({0.0f, 2.0f, -0.9f}, {10.0f, 4.0f, 0.2f});
    // Its underside is at y = 4.9, so the swing upwards has room but also a limit that is checked
    // below.
    CreateWall({0.0f, 5.0f, 0.0f}, {10.0f, 0.2f, 10.0f});  // a ceiling well above the head

    Step();

    const glm::vec3 camera = rig.transform().Position();
    EXPECT_TRUE(rig.IsBlocked());
    EXPECT_TRUE(rig.IsOverhead());
    // Distance from the capsule's axis, which runs from 0.5 to 1.5 m.
    const glm::vec3 nearestOnAxis(0.0f, std::clamp(camera.y, 0.5f, 1.5f), 0.0f);
    EXPECT_GE(glm::distance(camera, nearestOnAxis), capsule.radius() + rig.collisionRadius)
        << "camera at (" << camera.x << ", " << camera.y << ", " << camera.z << ")";
    EXPECT_GE(camera.z, -0.8f + rig.collisionRadius - 1e-3f) << "still in front of the wall";
    EXPECT_LE(camera.y, 4.9f - rig.collisionRadius + 1e-3f) << "under the ceiling";
    const glm::vec3 forward = rig.transform().Rotation() * glm::vec3(0.0f, 0.0f, 1.0f);
    EXPECT_LT(forward.y, -0.2f) << "looking down at the character";
    // A dot product above 0.9 keeps the target within about 26 degrees of the view direction, so
    // the camera faces the character and does not just look down.
    EXPECT_GT(glm::dot(glm::normalize(target.transform().Position() - camera), forward), 0.9f);
}

TEST_F(CameraRigTest, LooksThroughTriggersAndLayersOutsideItsMask) {
    struct Case {
        const char* name;
        bool trigger;
        int layer;
    };
    const Case cases[] = {
        {"trigger volume", true, 0},
        {"layer not in the mask", false, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh engine for each case keeps the previous wall out of the scene. The fixture's
        // helpers work on its own engine, so the objects are built by hand here.
        Engine local;
        local.AddSystem(std::make_unique<PhysicsSystem>());
        GameObject& wall = local.scene().CreateObject("Wall");
        wall.layer = c.layer;
        wall.transform().SetPosition({0.0f, 1.0f, -2.0f});
        BoxCollider& box = wall.AddComponent<BoxCollider>();
        box.SetSize({10.0f, 10.0f, 0.2f});
        box.SetIsTrigger(c.trigger);
        GameObject& target = local.scene().CreateObject("CameraTarget");
        target.transform().SetPosition({0.0f, 1.4f, 0.0f});
        CameraRig& rig = local.scene().CreateObject("MainCamera").AddComponent<CameraRig>();
        rig.follow = &target.transform();
        rig.damping = 0.0f;
        // Clears bit 5 and leaves the others set. The trigger volume on layer 0 is therefore
        // inside the mask, and being a trigger is the one reason it is ignored.
        rig.collisionMask = ~(1u << 5);

        local.Step(kFrame);

        EXPECT_FALSE(rig.IsBlocked());
        EXPECT_TRUE(Near(Expected(rig, target.transform()), rig.transform().Position()));
    }
}

TEST_F(CameraRigTest, IsNotBlockedByTheCharacterCarryingTheTarget) {
    AddPhysics();
    GameObject& player = scene().CreateObject("Player");
    player.AddComponent<CharacterController>();
    GameObject& target = CreateTarget({0.0f, 1.4f, 0.0f}, glm::vec3(0.0f), &player.transform());
    CameraRig& rig = CreateRig(&target);
    // With the default shoulder the camera ends about 0.51 m from the capsule's axis, next to its
    // 0.5 m surface, after an arm that starts inside it. A capsule counted as an obstacle would
    // show up as blocked.
    rig.distance = 0.3f;  // the camera stays inside the capsule's reach

    Step();

    EXPECT_FALSE(rig.IsBlocked());
    EXPECT_TRUE(Near(Expected(rig, target.transform()), rig.transform().Position()));
}

TEST_F(CameraRigTest, WithoutPhysicsNothingBlocksTheView) {
    // The same wall blocks the view in the tests above; the missing physics system is the
    // difference.
    CreateWall({0.0f, 1.0f, -2.0f}, {10.0f, 10.0f, 0.2f});
    GameObject& target = CreateTarget({0.0f, 1.4f, 0.0f});
    CameraRig& rig = CreateRig(&target);

    Step();

    EXPECT_FALSE(rig.IsBlocked());
    EXPECT_TRUE(Near(Expected(rig, target.transform()), rig.transform().Position()));
}

TEST_F(CameraRigTest, WithoutATargetOrAfterItIsDestroyedTheCameraStaysWhereItIs) {
    CameraRig& rig = CreateRig(nullptr);
    // A place no target pose here would produce, so a rig that moved the camera without a target
    // is noticed.
    rig.transform().SetPosition({3.0f, 4.0f, 5.0f});
    Step(2);
    EXPECT_TRUE(Near({3.0f, 4.0f, 5.0f}, rig.transform().Position()));

    GameObject& target = CreateTarget({0.0f, 1.4f, 0.0f});
    rig.follow = &target.transform();
    Step(2);
    // Copied before the target is destroyed, because Expected needs the target's transform and
    // that must not be read afterwards.
    const glm::vec3 placed = rig.transform().Position();
    scene().Destroy(target);
    Step(2);

    EXPECT_TRUE(Near(placed, rig.transform().Position()));
}

}  // namespace
}  // namespace engine
