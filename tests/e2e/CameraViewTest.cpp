#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include "engine/Core/SceneApi.h"
#include "engine/Math/Mathf.h"
#include "engine/Physics/Physics.h"
#include "engine/Render/CameraRig.h"
#include "scenes/Layers.h"
#include "tests/e2e/WalkingFixture.h"

namespace {

// The real Gameplay scene: where the camera stands when world 0's blocks are in its way.
class CameraViewTest : public WalkingFixture {
protected:
    engine::CameraRig& Rig() { return *engine::FindWithTag("MainCamera")->GetComponent<engine::CameraRig>(); }
    glm::vec3 Camera() { return Rig().transform().Position(); }
    glm::vec3 LookTarget() { return Controller().CameraTarget->transform().Position(); }

    // Stands the character at `feet` with the view turned to (pitch, yaw), and lets the camera settle.
    void Look(glm::vec3 feet, float pitch, float yaw) {
        PlaceAt(feet);
        Controller().CameraTarget->transform().SetRotation(engine::Mathf::Euler(pitch, yaw, 0.0f));
        Step(60);
    }

    // Whether a static collider stands between the camera and the look target.
    bool Hidden() {
        const glm::vec3 toTarget = LookTarget() - Camera();
        return engine::Physics::Raycast(Camera(), toTarget, glm::length(toTarget), Rig().collisionMask);
    }
    // Whether the camera is inside the character's own capsule.
    bool InsideCharacter() {
        const glm::vec3 offset = Camera() - Position();
        const bool withinHeight = offset.y > 0.0f && offset.y < Capsule().height() + Capsule().skinWidth();
        return withinHeight && glm::length(glm::vec2(offset.x, offset.z)) < Capsule().radius() + Capsule().skinWidth();
    }
};

TEST_F(CameraViewTest, ABlockBetweenTheCameraAndTheCharacterNeverHidesIt) {
    // The character east of the ledge north of the ramp (x 4.5 to 7.5, 2.54 m high), the view
    // turned east so the camera's place behind it is inside the block.
    const struct {
        const char* name;
        glm::vec3 feet;
        float pitch;
        float yaw;
    } views[] = {
        {"back against the block", {7.95f, 0.1f, 11.4f}, 10.0f, 90.0f},
        {"a step from the block", {8.6f, 0.1f, 11.4f}, 10.0f, 90.0f},
        {"looking down past its top", {9.5f, 0.1f, 11.4f}, 35.0f, 90.0f},
        {"looking up from below", {8.2f, 0.1f, 11.4f}, -25.0f, 90.0f},
        {"at the block's corner", {7.9f, 0.1f, 13.9f}, 10.0f, 120.0f},
    };
    for (const auto& view : views) {
        SCOPED_TRACE(view.name);
        Look(view.feet, view.pitch, view.yaw);
        const glm::vec3 camera = Camera();
        SCOPED_TRACE(::testing::Message() << "camera at (" << camera.x << ", " << camera.y << ", " << camera.z << ")");
        EXPECT_FALSE(Hidden());
        EXPECT_FALSE(InsideCharacter());
        EXPECT_FALSE(engine::Physics::CheckSphere(camera, 0.05f, Rig().collisionMask)) << "inside a block";
        EXPECT_GT(camera.y, 0.1f) << "above the ground";
    }
}

TEST_F(CameraViewTest, OnceTheBlockIsOutOfTheWayTheCameraGoesBackOutSmoothly) {
    Look({8.6f, 0.1f, 11.4f}, 10.0f, 90.0f);
    ASSERT_TRUE(Rig().IsBlocked());
    const float blocked = Rig().CurrentDistance();

    Controller().CameraTarget->transform().SetRotation(engine::Mathf::Euler(10.0f, 270.0f, 0.0f));
    Step();
    EXPECT_FALSE(Rig().IsBlocked());
    EXPECT_GT(Rig().CurrentDistance(), blocked);
    EXPECT_LT(Rig().CurrentDistance(), 3.0f) << "no jump out";
    Step(120);
    EXPECT_GT(Rig().CurrentDistance(), 3.9f);
}

}  // namespace
