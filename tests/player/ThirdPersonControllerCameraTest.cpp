/*
 * Runs the third-person controller through whole frames and checks how it turns the view and the
 * character, and how it handles pause requests and the kick layer. The camera tests write a look
 * value into the inputs component, step the world and compare the camera target's rotation with
 * expected Euler angles. Rotations are compared as quaternions, so angles a full turn apart count
 * as equal. The facing tests build their own player and read the character's heading instead.
 * Parameterised suites hold the cases that differ only in numbers.
 */
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "engine/Core/Time.h"
#include "tests/player/PlayerWorldFixture.h"

namespace {

using engine::Mathf::Euler;

// A grounded player looking along +z with the mouse scheme and sensitivity 1.
class ThirdPersonControllerCameraTest : public PlayerWorldTest {
protected:
    // The base set-up has to run first because it loads the scene that the floor and player are
    // created in. MakePlayer then fills the controller pointer that SetSensitivity needs.
    void SetUp() override {
        PlayerWorldTest::SetUp();
        Floor();
        MakePlayer({0.0f, 0.0f, 0.0f});
        controller->SetSensitivity(1.0f);
        Step();
    }

    // Holds a look input for `frames` frames, then lets go.
    void Look(glm::vec2 look, int frames = 1) {
        // The value stays set for every frame stepped, so turns add up: a mouse look of 10 held
        // for 5 frames gives 50 degrees at sensitivity 1.
        inputs->look = look;
        Step(frames);
        // Cleared so that later steps in the same test do not go on turning the view.
        inputs->look = {0.0f, 0.0f};
    }
};

TEST_F(ThirdPersonControllerCameraTest, MouseLookTurnsTheViewBySensitivityDegreesPerUnit) {
    controller->SetSensitivity(2.0f);
    Look({5.0f, 3.0f});
    EXPECT_TRUE(controller->IsCurrentDeviceMouse());
    // At sensitivity 2 the look of (5, 3) becomes a yaw of 5 x 2 = 10 and a pitch of 3 x 2 = 6;
    // Euler takes the pitch first.
    EXPECT_TRUE(SameRotation(ViewRotation(), Euler(6.0f, 10.0f, 0.0f)));
}

TEST_F(ThirdPersonControllerCameraTest, LookShorterThanOneTenthIsIgnored) {
    Look({0.09f, 0.0f}, 10);
    EXPECT_TRUE(SameRotation(ViewRotation(), Euler(0.0f, 0.0f, 0.0f)));
    Look({0.1f, 0.0f}, 10);
    EXPECT_TRUE(SameRotation(ViewRotation(), Euler(0.0f, 1.0f, 0.0f)));
}

// Pointer deltas count as they are; stick values are rates, scaled by the frame time.
struct SchemeCase {
    const char* scheme;
    bool mouse;
    float degreesPerFrame;  // for a look of 6 at sensitivity 1
};

class CameraSchemeTest : public ThirdPersonControllerCameraTest, public testing::WithParamInterface<SchemeCase> {};

TEST_P(CameraSchemeTest, TheLookFactorFollowsTheControlScheme) {
    const SchemeCase& c = GetParam();
    // An assertion rather than an expectation, since the rest would measure the wrong scheme if
    // the switch failed.
    ASSERT_TRUE(playerInput->SwitchCurrentControlScheme(c.scheme));
    EXPECT_EQ(controller->IsCurrentDeviceMouse(), c.mouse);
    Look({6.0f, 0.0f}, 3);
    // Three frames give 3 x 6 = 18 degrees with the mouse scheme, but 3 x 6 / 60 = 0.3 degrees
    // with the gamepad.
    EXPECT_TRUE(SameRotation(ViewRotation(), Euler(0.0f, 3.0f * c.degreesPerFrame, 0.0f)));
}

INSTANTIATE_TEST_SUITE_P(Schemes, CameraSchemeTest,
                         testing::Values(SchemeCase{"KeyboardMouse", true, 6.0f},
                                         SchemeCase{"Gamepad", false, 6.0f * PlayerWorldTest::kFrame}),
                         [](const auto& info) { return std::string(info.param.scheme); });

TEST_F(ThirdPersonControllerCameraTest, TheCameraStandsStillAtTimeScaleZeroAndThatLookIsLost) {
    engine::Time::SetTimeScale(0.0f);
    Look({40.0f, 20.0f}, 5);
    EXPECT_TRUE(SameRotation(ViewRotation(), Euler(0.0f, 0.0f, 0.0f)));
    engine::Time::SetTimeScale(1.0f);
    // Look has already cleared the input, so these frames at normal speed would turn the view only
    // if the controller had stored the earlier movement.
    Step(3);
    EXPECT_TRUE(SameRotation(ViewRotation(), Euler(0.0f, 0.0f, 0.0f)));
}

TEST_F(ThirdPersonControllerCameraTest, PauseStopsTheCameraAndLockCameraPositionIgnoresLook) {
    controller->pause = true;
    Look({10.0f, 0.0f}, 3);
    EXPECT_TRUE(SameRotation(ViewRotation(), Euler(0.0f, 0.0f, 0.0f)));
    // Pause is lifted before the lock is set, so the second half depends on LockCameraPosition
    // alone.
    controller->pause = false;
    controller->LockCameraPosition = true;
    Look({10.0f, 0.0f}, 3);
    EXPECT_TRUE(SameRotation(ViewRotation(), Euler(0.0f, 0.0f, 0.0f)));
}

// The pitch is held inside its limits; the override is added after the clamp.
struct PitchCase {
    const char* name;
    float lookY;     // per frame, 5 frames
    float override;  // (degrees)
    float pitch;     // the view's pitch (degrees)
};

class CameraPitchTest : public ThirdPersonControllerCameraTest, public testing::WithParamInterface<PitchCase> {};

TEST_P(CameraPitchTest, PitchIsClampedThenOverridden) {
    const PitchCase& c = GetParam();
    controller->CameraAngleOverride = c.override;
    Look({0.0f, c.lookY}, 5);
    EXPECT_TRUE(SameRotation(ViewRotation(), Euler(c.pitch, 0.0f, 0.0f)))
        << "view pitch " << controller->CameraTarget->transform().EulerAngles().x;
}

// Five frames of 10 reach 50, inside the limits. Five of 30 ask for 150 and stop at 70, and five
// of -30 stop at -30. The override then moves the result outside the limits: 70 + 15 = 85 and -30
// - 10 = -40.
INSTANTIATE_TEST_SUITE_P(Limits, CameraPitchTest,
                         testing::Values(PitchCase{"Inside", 10.0f, 0.0f, 50.0f},
                                         PitchCase{"HeldAtTheTop", 30.0f, 0.0f, 70.0f},
                                         PitchCase{"HeldAtTheBottom", -30.0f, 0.0f, -30.0f},
                                         PitchCase{"OverrideAddedAboveTheTop", 30.0f, 15.0f, 85.0f},
                                         PitchCase{"OverrideAddedBelowTheBottom", -30.0f, -10.0f, -40.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ThirdPersonControllerCameraTest, YawKeepsTurningSmoothlyPastAFullTurn) {
    // Forty-five frames of 10 degrees make 450, passing 360 at frame 36. Checking after each frame
    // would show a jump at the frame where the stored angle wraps.
    for (int frame = 1; frame <= 45; ++frame) {
        Look({10.0f, 0.0f});
        EXPECT_TRUE(SameRotation(ViewRotation(), Euler(0.0f, 10.0f * static_cast<float>(frame), 0.0f)))
            << "frame " << frame;
    }
}

// Sensitivity is applied as given: zero stops the view, negative reverses it.
struct SensitivityCase {
    const char* name;
    float sensitivity;
    float yaw;  // after a look of 10 for one frame (degrees)
};

class CameraSensitivityTest : public ThirdPersonControllerCameraTest,
                              public testing::WithParamInterface<SensitivityCase> {};

TEST_P(CameraSensitivityTest, SensitivityScalesTheTurnWithoutLimits) {
    const SensitivityCase& c = GetParam();
    controller->SetSensitivity(c.sensitivity);
    Look({10.0f, 0.0f});
    EXPECT_TRUE(SameRotation(ViewRotation(), Euler(0.0f, c.yaw, 0.0f)));
}

// The look of 10 is multiplied by the sensitivity: -1.5 gives -15 degrees, and 20 gives 200, more
// than half a turn in one frame.
INSTANTIATE_TEST_SUITE_P(Values, CameraSensitivityTest,
                         testing::Values(SensitivityCase{"Zero", 0.0f, 0.0f}, SensitivityCase{"Negative", -1.5f, -15.0f},
                                         SensitivityCase{"Large", 20.0f, 200.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ThirdPersonControllerClampAngleTest, WrapsByOneTurnAtMostThenClamps) {
    constexpr float lowest = std::numeric_limits<float>::lowest();
    constexpr float highest = std::numeric_limits<float>::max();
    struct Case {
        float angle, min, max, expected;
    };
    // The widest float limits keep the clamp out of the first four rows, so they show the wrap
    // alone: 800 loses one turn and stays at 440, while exactly 360 is left as it is. With real
    // limits the wrap comes first: 400 becomes 40, which fits below 70, whereas 100 is not wrapped
    // and is cut to 70.
    const Case cases[] = {
        {370.0f, lowest, highest, 10.0f},  {-370.0f, lowest, highest, -10.0f}, {360.0f, lowest, highest, 360.0f},
        {800.0f, lowest, highest, 440.0f}, {100.0f, -30.0f, 70.0f, 70.0f},     {-45.0f, -30.0f, 70.0f, -30.0f},
        {400.0f, -30.0f, 70.0f, 40.0f},    {20.0f, -30.0f, 70.0f, 20.0f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(ThirdPersonController::ClampAngle(c.angle, c.min, c.max), c.expected) << c.angle;
}

// The facing turn: the character turns to the look target along the shorter arc.
struct FacingCase {
    const char* name;
    glm::vec3 offset;  // target relative to the character (m)
    float startYaw;    // (degrees)
    float yaw;         // final heading (degrees, 0..360)
    bool paused;
};

// Built on the world fixture directly because each case needs its own starting yaw, and the camera
// fixture would already have made a player facing +z.
class FacingTurnTest : public PlayerWorldTest, public testing::WithParamInterface<FacingCase> {};

TEST_P(FacingTurnTest, TheCharacterTurnsToFaceTheLookTarget) {
    const FacingCase& c = GetParam();
    Floor();
    MakePlayer({0.0f, 0.0f, 0.0f}, c.startYaw);
    Settle();
    engine::GameObject& target = engine::CreateGameObject("Target");
    // Placed only after the player has settled, so the offset is measured from where it really
    // stands.
    target.transform().SetPosition(Feet() + c.offset);
    controller->lookTargetObject = &target;
    controller->pause = c.paused;
    Step(90);
    // The difference is taken as an angle, so a heading just below 360 still counts as close to 0.
    EXPECT_NEAR(engine::Mathf::DeltaAngle(Yaw(), c.yaw), 0.0f, 0.5f);
    // Rebuilding the rotation from the yaw alone must give the same result, which rules out pitch
    // or roll towards a target at another height.
    EXPECT_TRUE(SameRotation(character->transform().Rotation(), Euler(0.0f, Yaw(), 0.0f))) << "yaw only";
}

// Headings run from +z towards +x, so an offset of (3, 0, 0) is 90 degrees and (-3, 1, -3) is 225,
// with the height ignored. An offset without a horizontal part has no direction and ends at 0.
INSTANTIATE_TEST_SUITE_P(
    Targets, FacingTurnTest,
    testing::Values(FacingCase{"ToTheRight", {3.0f, 0.0f, 0.0f}, 0.0f, 90.0f, false},
                    FacingCase{"BehindAndLeftAlongTheShorterArc", {-3.0f, 1.0f, -3.0f}, 10.0f, 225.0f, false},
                    FacingCase{"StraightAboveFacesWorldForward", {0.0f, 5.0f, 0.0f}, 120.0f, 0.0f, false},
                    FacingCase{"AtItsOwnPositionFacesWorldForward", {0.0f, 0.0f, 0.0f}, 300.0f, 0.0f, false},
                    FacingCase{"WhilePaused", {0.0f, 0.0f, -4.0f}, 0.0f, 180.0f, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ThirdPersonControllerCameraTest, ADestroyedLookTargetTurnsNothing) {
    engine::GameObject& target = engine::CreateGameObject("Target");
    target.transform().SetPosition({5.0f, 0.0f, 0.0f});
    controller->lookTargetObject = &target;
    engine::Destroy(target);
    Step();  // it goes at the end of this frame
    ASSERT_FALSE(controller->lookTargetObject);
    // Read after the frame in which the target still existed, because that frame may have turned
    // the character.
    const float yaw = Yaw();
    Step(30);
    EXPECT_EQ(Yaw(), yaw);
}

TEST_F(ThirdPersonControllerCameraTest, PauseRequestsAlternateOnPauseAndOnContinueAndAreUsedUp) {
    std::string heard;
    controller->OnPause.Subscribe([&] { heard += "P"; });
    controller->OnContinue.Subscribe([&] { heard += "C"; });

    inputs->pause = true;
    Step();
    EXPECT_EQ(heard, "P");
    EXPECT_FALSE(inputs->pause);
    Step(3);
    EXPECT_EQ(heard, "P") << "one toggle per request";

    // Neither the pause flag nor stopped time holds the toggle back.
    controller->pause = true;
    engine::Time::SetTimeScale(0.0f);
    // Each request is used up by the frame that handles it, so it has to be set again for every
    // toggle. After the first P, these two add C and then P.
    inputs->pause = true;
    Step();
    inputs->pause = true;
    Step();
    EXPECT_EQ(heard, "PCP");
    EXPECT_FALSE(inputs->pause);
}

TEST_F(ThirdPersonControllerCameraTest, SetKickLayerWeighsLayerOneAndRestartsItsKick) {
    EXPECT_EQ(animator->GetLayerWeight(1), 0.0f);
    controller->SetKickLayer(1.0f);
    EXPECT_EQ(animator->GetLayerWeight(1), 1.0f);
    EXPECT_TRUE(animator->GetCurrentStateInfo(1).IsName("Kick"));
    // Ten frames move the kick on from its start, so the zero time at the end shows that
    // SetKickLayer rewinds the state even when it sets the weight to 0, and does so without
    // waiting for a frame.
    Step(10);
    EXPECT_GT(animator->GetCurrentStateInfo(1).normalizedTime, 0.0f);
    controller->SetKickLayer(0.0f);
    EXPECT_EQ(animator->GetLayerWeight(1), 0.0f);
    EXPECT_EQ(animator->GetCurrentStateInfo(1).normalizedTime, 0.0f);
}

}  // namespace
