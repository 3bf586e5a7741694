/*
 * Checks the two components that place labels in the world: one turns a label's heading to the
 * camera, the other holds it at an offset from a target. The fixture makes a bare scene with a
 * tagged camera and a label. A test adds the component, runs one engine step and reads the label's
 * transform.
 */
#include <memory>

#include <gtest/gtest.h>

#include "engine/Core/Engine.h"
#include "engine/Core/GameObject.h"
#include "engine/Render/Camera.h"
#include "src/UI/LookAt.h"
#include "src/UI/ObjectFollow.h"

namespace {

class WorldLabelTest : public ::testing::Test {
protected:
    // Must stay the first member: the initialisers of camera and label below create their objects
    // in this engine's scene, and members are initialised in the order of their declaration.
    engine::Engine engine;
    engine::GameObject& camera = MakeCamera();
    engine::GameObject& label = engine.scene().CreateObject("Label");

    engine::GameObject& MakeCamera() {
        engine::GameObject& object = engine.scene().CreateObject("Main Camera");
        object.tag = "MainCamera";
        object.AddComponent<engine::Camera>();
        return object;
    }
};

struct CameraCase {
    const char* name;
    glm::vec3 camera;
    float yaw;  // the heading the label must take (degrees)
};

class LookAtTest : public WorldLabelTest, public ::testing::WithParamInterface<CameraCase> {};

TEST_P(LookAtTest, ALabelTurnsOnlyItsHeadingTowardsTheCamera) {
    camera.transform().SetPosition(GetParam().camera);
    label.transform().SetPosition({0.0f, 2.0f, 0.0f});
    label.AddComponent<LookAt>();
    engine.Step(1.0f / 60.0f);
    const glm::vec3 angles = label.transform().EulerAngles();
    EXPECT_NEAR(angles.x, 0.0f, 0.01f);
    EXPECT_NEAR(angles.z, 0.0f, 0.01f);
    // Adding 360 before taking the remainder lets equal headings match however they are written:
    // -180 against 180 gives 0.
    EXPECT_NEAR(std::fmod(angles.y - GetParam().yaw + 360.0f, 360.0f), 0.0f, 0.1f);
}

// The label stands at (0, 2, 0). A camera at z -10 gives 180 degrees, one at z 10 gives 0 and one
// at x 10 gives 90. The height differences of 28 and -7 must not tilt the label.
INSTANTIATE_TEST_SUITE_P(Cameras, LookAtTest,
                         ::testing::Values(CameraCase{"HighBehind", {0.0f, 30.0f, -10.0f}, 180.0f},
                                           CameraCase{"LowInFront", {0.0f, -5.0f, 10.0f}, 0.0f},
                                           CameraCase{"Right", {10.0f, 2.0f, 0.0f}, 90.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// Moves its object during the frame's updates.
class Mover : public engine::Component {
public:
    void Update() override { transform().Translate({1.0f, 0.0f, 0.0f}); }
};

TEST_F(WorldLabelTest, AFollowerKeepsItsOffsetFromATargetMovedInTheSameFrame) {
    engine::GameObject& target = engine.scene().CreateObject("Target");
    auto& follow = label.AddComponent<ObjectFollow>();
    follow._target = &target.transform();
    follow._offset = {0.0f, 2.5f, 0.0f};
    label.transform().SetEulerAngles({0.0f, 30.0f, 0.0f});
    // Added after the follower, so a follower that copied the position in its own Update could
    // read it before the target moved and lag one frame behind.
    target.AddComponent<Mover>();
    engine.Step(1.0f / 60.0f);
    EXPECT_EQ(label.transform().Position(), target.transform().Position() + glm::vec3(0.0f, 2.5f, 0.0f));
    EXPECT_NEAR(label.transform().EulerAngles().y, 30.0f, 0.01f);
}

}  // namespace
