/*
 * Clicks a training machine and reads back, frame by frame, how far its bag has swung. SetUp ties
 * the swing to the machine's animator as its input and to a pivot as the transform it turns, so a
 * test only has to click, step and compare angles.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "src/Training/TrainingMachineSwing.h"
#include "tests/Training/TrainingFixture.h"

namespace training::test {
namespace {

// A machine's bag on its pivot, swung from the machine's animator.
class TrainingMachineSwingTest : public TrainingTest {
protected:
    void SetUp() override {
        TrainingTest::SetUp();
        machine = &AddMachine("Machine");
        pivot = &Create("Pivot", &machine->gameObject());
        swing = &machine->gameObject().AddComponent<TrainingMachineSwing>();
        swing->animator = machine->animator;
        swing->part = &pivot->transform();
        Step();
    }

    // Furthest swing over the next frames (degrees).
    float PeakOver(int frames) {
        // The angle at the moment of the call is not sampled, and a swing back past the middle
        // counts by its size.
        float peak = 0.0f;
        for (int i = 0; i < frames; ++i) {
            Step();
            peak = std::max(peak, std::abs(swing->Angle()));
        }
        return peak;
    }

    TrainingImpactForce* machine = nullptr;
    engine::GameObject* pivot = nullptr;
    TrainingMachineSwing* swing = nullptr;
};

TEST_F(TrainingMachineSwingTest, AtRestTheBagHangsStraight) {
    EXPECT_EQ(PeakOver(32), 0.0f);
}

TEST_F(TrainingMachineSwingTest, AHitSwingsTheBagAwayAndItSettlesBackWithinAFewSeconds) {
    Click();
    EXPECT_GT(swing->Angle(), 0.0f) << "away from the front";
    const float peak = PeakOver(16);
    EXPECT_GT(peak, 5.0f);
    EXPECT_LE(peak, swing->maxDegrees);
    Step(64);
    EXPECT_LT(std::abs(swing->Angle()), 0.5f);
    // glm::angle gives a quaternion's angle in radians without a sign, so the swing's degrees are
    // converted and stripped of theirs.
    EXPECT_NEAR(glm::angle(pivot->transform().LocalRotation()), glm::radians(std::abs(swing->Angle())), 1e-3f);
}

TEST_F(TrainingMachineSwingTest, HitsInQuickSuccessionPileUpUpToTheLimit) {
    Click();
    const float single = PeakOver(16);
    Step(80);
    float peak = 0.0f;
    for (int i = 0; i < 6; ++i) {
        Click();
        peak = std::max(peak, std::abs(swing->Angle()));
        EXPECT_LE(std::abs(swing->Angle()), swing->maxDegrees);
    }
    // The last click's swing may still be growing when the loop ends, so the next 16 frames count
    // too.
    EXPECT_GT(std::max(peak, PeakOver(16)), single);
}

TEST_F(TrainingMachineSwingTest, TheBagHoldsStillWhileTimeDoes) {
    Click();
    Step(2);
    const float angle = swing->Angle();
    engine::Time::SetTimeScale(0.0f);
    Step(16);
    EXPECT_EQ(swing->Angle(), angle);
}

}  // namespace
}  // namespace training::test
