/*
 * Checks a damage ramp that grows by one step with each press. GetDamage returns the current
 * step's percentage of the force, rounded down and then multiplied by the booster, and moves on to
 * the next step until 100. InitSladerAndText sets the step back to 1 and draws the labels, so it
 * has to run before a series of presses. Force and booster come from the shared game state at each
 * press, while the labels keep the force they were drawn with.
 */
#include <cstdint>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Core/SceneApi.h"
#include "engine/UI/Slider.h"
#include "engine/UI/Text.h"
#include "src/Fight/DamageMultiplier.h"
#include "src/core/GameManager.h"
#include "tests/core/GameFixture.h"

namespace {

// A ramp with its slider and three labels, over a bare game state.
class DamageMultiplierTest : public GameFixture {
protected:
    // Connects the ramp to its slider and labels by hand. No frame is run here, so each test calls
    // InitSladerAndText itself before it presses.
    void SetUp() override {
        GameFixture::SetUp();
        engine::GameObject& object = engine::CreateGameObject("Ramp");
        ramp = &object.AddComponent<DamageMultiplier>();
        ramp->slider = &object.AddComponent<engine::Slider>();
        ramp->damageTextMin = &engine::CreateGameObject("Min", &object.transform()).AddComponent<engine::Text>();
        ramp->damageTextHalf = &engine::CreateGameObject("Half", &object.transform()).AddComponent<engine::Text>();
        ramp->damageTextMax = &engine::CreateGameObject("Max", &object.transform()).AddComponent<engine::Text>();
    }

    // The damage of each press from a fresh start, presses 1 to `count`.
    std::vector<std::int64_t> Presses(std::int64_t force, std::int32_t booster, int count) {
        GameManager::Instance().impactForce = force;
        GameManager::Instance().boosterForceFactor = booster;
        // Starts again from step 1, so the calls in the case table do not depend on each other.
        // The count must be at least 1 where the caller takes the last damage.
        ramp->InitSladerAndText();
        std::vector<std::int64_t> damage;
        for (int i = 0; i < count; ++i) damage.push_back(ramp->GetDamage());
        return damage;
    }

    DamageMultiplier* ramp = nullptr;
};

struct RampCase {
    std::int64_t force;
    std::int32_t booster;
    int press;             // 1-based
    std::int64_t damage;
};

// Rounding down comes before the booster: 250 at step 1 is 2.5, cut to 2 and doubled to 4, not 5.
// With a force of 99 the first share is 0, and doubling leaves it 0. Press 130 deals the same as
// press 100 because the ramp has ended.
TEST_F(DamageMultiplierTest, EachPressDealsItsStepsShareOfTheForceAndTheBoosterDoublesTheTruncatedShare) {
    const RampCase cases[] = {
        {250, 1, 1, 2},    {250, 2, 1, 4},    {250, 1, 2, 5},    {250, 2, 2, 10},  {250, 1, 3, 7},
        {250, 2, 3, 14},   {250, 1, 50, 125}, {250, 2, 50, 250}, {250, 1, 100, 250}, {250, 2, 100, 500},
        {250, 1, 130, 250}, {250, 2, 130, 500}, {99, 1, 1, 0},   {99, 2, 1, 0},    {99, 1, 2, 1},
        {99, 2, 2, 2},     {99, 1, 50, 49},   {99, 2, 50, 98},   {99, 1, 100, 99},  {99, 2, 100, 198},
        {0, 2, 100, 0},
    };
    for (const RampCase& c : cases)
        EXPECT_EQ(Presses(c.force, c.booster, c.press).back(), c.damage)
            << "force " << c.force << ", booster " << c.booster << ", press " << c.press;
}

TEST_F(DamageMultiplierTest, TheSliderShowsTheNextStepAndStopsAt100) {
    GameManager::Instance().impactForce = 99;
    ramp->InitSladerAndText();
    EXPECT_EQ(ramp->slider->MaxValue(), 100.0f);
    EXPECT_EQ(ramp->slider->Value(), 1.0f);
    EXPECT_EQ(ramp->GetDamage(), 0);  // a press below 100 force deals nothing and still moves on
    EXPECT_EQ(ramp->slider->Value(), 2.0f);
    // The step is at 2 here, so 150 more presses would reach 152 without the limit. Both the step
    // and the slider stop at 100.
    for (int i = 0; i < 150; ++i) ramp->GetDamage();
    EXPECT_EQ(ramp->damageMultiplier, 100);
    EXPECT_EQ(ramp->slider->Value(), 100.0f);
    ramp->InitSladerAndText();
    EXPECT_EQ(ramp->damageMultiplier, 1);
    EXPECT_EQ(ramp->slider->Value(), 1.0f);
}

// 1 percent of 1234567 is 12345, shown as 12.3K, and half of it is 617283, shown as 617.3K. With
// the booster of 2 included, the first label would read 24.6K.
TEST_F(DamageMultiplierTest, TheLabelsShowSteps1And50And100WithoutTheBoosterAsAtTheStart) {
    GameManager::Instance().impactForce = 1'234'567;
    GameManager::Instance().boosterForceFactor = 2;
    ramp->InitSladerAndText();
    EXPECT_EQ(ramp->damageTextMin->text, "12.3K");
    EXPECT_EQ(ramp->damageTextHalf->text, "617.3K");
    EXPECT_EQ(ramp->damageTextMax->text, "1.2M");
    // A press uses the force of the moment; the labels keep the force of the start.
    GameManager::Instance().impactForce = 200;
    // Step 1 of the new force 200 is 2, and the booster makes it 4. The label below still shows
    // the old force.
    EXPECT_EQ(ramp->GetDamage(), 4);
    EXPECT_EQ(ramp->damageTextMax->text, "1.2M");
}

// At step 2 the product of force and step no longer fits in 64 bits. It is held at the largest
// value before the division by 100, which gives huge / 100, and the booster then doubles that. A
// wrapped product would give a negative or meaningless damage.
TEST_F(DamageMultiplierTest, AForceTooBigForTheProductStopsAtTheLimitInsteadOfWrapping) {
    const std::int64_t huge = std::numeric_limits<std::int64_t>::max();
    EXPECT_EQ(Presses(huge, 2, 2).back(), huge / 100 * 2);
}

}  // namespace
