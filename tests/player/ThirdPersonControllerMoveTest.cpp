#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/player/PlayerWorldFixture.h"

namespace {

constexpr float kSprint = 5.335f;

using ThirdPersonControllerMoveTest = PlayerWorldTest;

TEST_F(ThirdPersonControllerMoveTest, AJumpLeavesTheGroundAtSixAndRisesAboutItsJumpHeight) {
    Floor();
    MakePlayer({0.0f, 0.0f, 0.0f});
    Settle();
    ASSERT_TRUE(controller->Grounded);
    const float ground = Feet().y;

    inputs->jump = true;
    Step();
    // The first move carries the jump speed less one frame of gravity.
    EXPECT_NEAR(capsule->velocity().y, 6.0f + controller->Gravity * kFrame, 1e-3f);
    EXPECT_TRUE(animator->GetBool("Jump"));

    float apex = Feet().y;
    for (int i = 0; i < 60; ++i) {
        Step();
        apex = std::max(apex, Feet().y);
    }
    EXPECT_NEAR(apex - ground, controller->JumpHeight, 0.08f);
    EXPECT_FALSE(inputs->jump) << "airborne frames drop the request";
    EXPECT_EQ(Playing(SoundType::Jump), 0) << "played once, long over";
}

TEST_F(ThirdPersonControllerMoveTest, TheJumpSoundPlaysOnceWhileTheJumpFiresOnTwoGroundedFrames) {
    Floor();
    MakePlayer({0.0f, 0.0f, 0.0f});
    Settle();
    inputs->jump = true;
    Step(3);
    EXPECT_EQ(Playing(SoundType::Jump), 1);
}

TEST_F(ThirdPersonControllerMoveTest, NoJumpBeforeTheJumpTimeoutHasRunOnTheGround) {
    Floor();
    MakePlayer({0.0f, 0.0f, 0.0f});
    Step(5);  // grounded, but the timeout has 0.5 s to run
    const float ground = Feet().y;
    inputs->jump = true;
    Step(5);
    EXPECT_NEAR(Feet().y, ground, 1e-3f);
    Step(30);  // the request stays set on the ground and fires when the wait ends
    EXPECT_GT(Feet().y, ground + 0.2f);
}

TEST_F(ThirdPersonControllerMoveTest, HoldingADirectionApproachesTheRunningSpeedAndThenHoldsItExactly) {
    Floor();
    MakePlayer({0.0f, 0.0f, 0.0f});
    Settle();
    inputs->move = {0.0f, 1.0f};
    Step();
    // From rest: a sixth of the way, rounded to 0.001.
    EXPECT_NEAR(HorizontalSpeed(), 0.889f, 2e-4f);

    std::vector<float> speeds;
    for (int i = 0; i < 40; ++i) {
        Step();
        speeds.push_back(HorizontalSpeed());
    }
    for (std::size_t i = 1; i < speeds.size(); ++i) EXPECT_GE(speeds[i] + 1e-4f, speeds[i - 1]) << "frame " << i;
    EXPECT_NEAR(speeds.back(), kSprint, 2e-4f);
    EXPECT_NEAR(capsule->velocity().x, 0.0f, 1e-4f) << "straight ahead of a camera looking along +z";
    EXPECT_NEAR(animator->GetFloat("Speed"), kSprint, 0.01f);
    EXPECT_FLOAT_EQ(animator->GetFloat("MotionSpeed"), 1.0f);
}

TEST_F(ThirdPersonControllerMoveTest, MovementIsRelativeToTheCameraHeadingAndTurnsTheCharacterToIt) {
    Floor();
    MakePlayer({0.0f, 0.0f, 0.0f}, 90.0f);  // the camera starts behind it, looking along +x
    Settle();
    inputs->move = {0.0f, 1.0f};
    Step(60);
    EXPECT_NEAR(capsule->velocity().x, kSprint, 2e-3f);
    EXPECT_NEAR(capsule->velocity().z, 0.0f, 2e-3f);
    EXPECT_NEAR(Yaw(), 90.0f, 0.5f);
}

TEST_F(ThirdPersonControllerMoveTest, LettingGoDecaysToAStandstillAlongTheLastHeading) {
    Floor();
    MakePlayer({0.0f, 0.0f, 0.0f});
    Settle();
    inputs->move = {1.0f, 0.0f};  // right of the camera: +x
    Step(60);
    const float heading = Yaw();
    inputs->move = {0.0f, 0.0f};

    float previous = HorizontalSpeed();
    bool stopped = false;
    for (int i = 0; i < 60 && !stopped; ++i) {
        const glm::vec3 before = Feet();
        Step();
        const glm::vec3 step = Feet() - before;
        const float speed = HorizontalSpeed();
        EXPECT_LE(speed, previous + 1e-4f);
        if (speed > 0.0f) {
            EXPECT_NEAR(step.z, 0.0f, 1e-5f) << "slows down along +x";
        }
        previous = speed;
        stopped = step.x == 0.0f;
    }
    EXPECT_TRUE(stopped) << "snaps to 0 once below 0.1";
    EXPECT_NEAR(Yaw(), heading, 1e-3f);
    Step(30);
    EXPECT_EQ(animator->GetFloat("Speed"), 0.0f);
}

TEST_F(ThirdPersonControllerMoveTest, PausedInTheAirTheCharacterHangsWhileItsFallSpeedGrows) {
    Floor();
    MakePlayer({0.0f, 20.0f, 0.0f});
    Step(10);
    const float fallSpeed = capsule->velocity().y;
    ASSERT_LT(fallSpeed, 0.0f);

    controller->pause = true;
    const glm::vec3 held = Feet();
    Step(60);
    EXPECT_EQ(Feet(), held);
    EXPECT_FALSE(controller->Grounded);

    controller->pause = false;
    Step();
    // Sixty frames of gravity while it hung, and this frame's.
    EXPECT_NEAR(capsule->velocity().y, fallSpeed + controller->Gravity * kFrame * 61.0f, 0.01f);
}

TEST_F(ThirdPersonControllerMoveTest, PausedOnTheGroundAPendingJumpStartsButTheCharacterStaysPut) {
    Floor();
    MakePlayer({0.0f, 0.0f, 0.0f});
    Settle();
    const glm::vec3 standing = Feet();
    controller->pause = true;
    inputs->jump = true;
    inputs->move = {0.0f, 1.0f};
    Step(10);
    EXPECT_EQ(Feet(), standing);
    EXPECT_TRUE(animator->GetBool("Jump"));
    EXPECT_EQ(Playing(SoundType::Jump), 1);

    controller->pause = false;
    Step(5);
    EXPECT_GT(Feet().y, standing.y + 0.2f);
}

TEST_F(ThirdPersonControllerMoveTest, WalkingOffALedgeSignalsFreeFallAboutAFallTimeoutLaterWithoutJump) {
    Floor(-10.0f);
    Solid("Ledge", {0.0f, -0.5f, 0.0f}, {4.0f, 1.0f, 4.0f});  // top at 0, edge at z = 2
    MakePlayer({0.0f, 0.0f, 1.0f});
    Settle();
    inputs->move = {0.0f, 1.0f};

    // The last frame that began on the ground, and the first that shows free fall.
    int lastGrounded = -1;
    int freeFall = -1;
    for (int frame = 0; frame < 120 && freeFall < 0; ++frame) {
        if (controller->Grounded) lastGrounded = frame;
        Step();
        if (animator->GetBool("FreeFall")) freeFall = frame;
        EXPECT_FALSE(animator->GetBool("Jump"));
    }
    ASSERT_GE(lastGrounded, 0);
    ASSERT_GT(freeFall, lastGrounded);
    // The fall timer has to run below zero, which takes its time plus up to two frames.
    const float seconds = static_cast<float>(freeFall - lastGrounded) * kFrame;
    EXPECT_GE(seconds, controller->FallTimeout);
    EXPECT_LE(seconds, controller->FallTimeout + 2.5f * kFrame);
}

// Analog movement with a diagonal key pair asks for root two times the running speed; the band
// around the running speed holds it there whenever a step lands inside it.
struct AnalogCase {
    const char* name;
    float speedChangeRate;  // (1/s)
    float settledSpeed;     // (m/s)
};

class AnalogMovementTest : public PlayerWorldTest, public testing::WithParamInterface<AnalogCase> {};

TEST_P(AnalogMovementTest, ADiagonalKeyPairAsksForRootTwoTimesTheRunningSpeed) {
    const AnalogCase& c = GetParam();
    Floor();
    MakePlayer({0.0f, 0.0f, 0.0f});
    inputs->analogMovement = true;
    controller->SpeedChangeRate = c.speedChangeRate;
    Settle();
    inject->PressKey(engine::Key::W);
    inject->PressKey(engine::Key::D);
    Step(60);
    EXPECT_EQ(inputs->move, glm::vec2(1.0f, 1.0f));
    EXPECT_NEAR(animator->GetFloat("MotionSpeed"), std::sqrt(2.0f), 1e-5f);
    EXPECT_NEAR(HorizontalSpeed(), c.settledSpeed, 3e-3f);
    EXPECT_NEAR(Yaw(), 45.0f, 0.5f);
}

INSTANTIATE_TEST_SUITE_P(
    Bands, AnalogMovementTest,
    testing::Values(AnalogCase{"AStepIntoTheBandHoldsTheRunningSpeed", 42.0f, kSprint},
                    AnalogCase{"AStepOverTheBandReachesTheFasterSpeed", 60.0f, kSprint * std::sqrt(2.0f)}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
