/*
 * Plays states by name or hash, changes layer weights and rates, and stops the animator in
 * different ways, then checks where its clips stand. Each test spawns a fighter from the shared
 * fixture, writes to the animator, calls Step to run frames of 1/16 s and reads the state back.
 * Times can be compared exactly because the clip lengths are powers of two. Play shows its result
 * at once, while parameters and triggers wait for the next frame in which the animator runs.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Core/Time.h"
#include "tests/support/LogCapture.h"
#include "tests/engine/Animation/AnimatorFixture.h"

namespace engine {
namespace {

using test::AnimatorTest;

using AnimatorPlay = AnimatorTest;

TEST_F(AnimatorPlay, SwitchesALayerToTheStateAtOnceFromTheGivenTime) {
    Animator& animator = Spawn();
    Step();

    animator.Play("Kick", 1, 0.5f);

    AnimatorStateInfo info = animator.GetCurrentStateInfo(1);
    EXPECT_TRUE(info.IsName("Kick"));
    EXPECT_EQ(info.normalizedTime, 0.5f);
    EXPECT_TRUE(Plays(animator, "Idle", 0)) << "other layers are left alone";
    // Kick lasts 0.5 s, so a frame of 1/16 s adds 0.125 to its normalised time.
    Step();
    EXPECT_EQ(animator.GetCurrentStateInfo(1).normalizedTime, 0.625f) << "a 0.5 s clip, one frame on";
}

TEST_F(AnimatorPlay, WithoutALayerPlaysTheFirstLayerThatHasTheState) {
    Animator& animator = Spawn();

    // Base has no Kick state, so the search goes on to layer 1. An explicit -1 searches just like
    // the left-out argument, and a hash serves as well as a name.
    animator.Play("Kick");
    animator.Play(Animator::StringToHash("Attack"), -1, 0.25f);

    EXPECT_TRUE(Plays(animator, "Kick", 1));
    EXPECT_TRUE(Plays(animator, "Attack", 0));
    EXPECT_EQ(animator.GetCurrentStateInfo(0).normalizedTime, 0.25f);
}

TEST_F(AnimatorPlay, PlayingTheCurrentStateRestartsItAndEndsAnyBlend) {
    Animator& animator = Spawn();
    Step();
    animator.SetFloat("Speed", 1.0f);
    // The first frame switches to Run and opens the 0.25 s blend; the second leaves it a quarter
    // done, so there is a blend for Play to end.
    Step(2);
    ASSERT_TRUE(animator.IsInTransition(0));

    animator.Play("Run", 0);

    EXPECT_EQ(animator.GetCurrentStateInfo(0).normalizedTime, 0.0f);
    EXPECT_FALSE(animator.IsInTransition(0));
}

TEST_F(AnimatorPlay, AnUnknownStateIsIgnoredWithAWarning) {
    Animator& animator = Spawn();
    Step(3);
    LogCapture capture;

    // Kick exists, but on layer 1: with a layer given, the others are not searched.
    animator.Play("Kick", 0);
    animator.Play("Dance");

    EXPECT_TRUE(Plays(animator, "Idle"));
    // Three frames of the 1 s idle make 3/16, so neither failed call restarted the clip.
    EXPECT_EQ(animator.GetCurrentStateInfo(0).normalizedTime, 0.1875f);
    EXPECT_TRUE(capture.Contains(LogLevel::Warning,
                                 "animator on 'Figure' (controller 'Fighter') cannot play state 'Kick' on layer 0"));
    EXPECT_TRUE(capture.Contains(LogLevel::Warning,
                                 "animator on 'Figure' (controller 'Fighter') cannot play state 'Dance'"));
}

TEST_F(AnimatorPlay, LayersStartAtTheirDefaultWeightsAndClampNewOnes) {
    Animator& animator = Spawn();

    EXPECT_EQ(animator.LayerCount(), 2);
    EXPECT_EQ(animator.GetLayerIndex("Base"), 0);
    EXPECT_EQ(animator.GetLayerIndex("Kick"), 1);
    EXPECT_EQ(animator.GetLayerIndex("Arms"), -1);
    // The controller sets no weights: the first layer then starts at 1 and the second at 0.
    EXPECT_EQ(animator.GetLayerWeight(0), 1.0f);
    EXPECT_EQ(animator.GetLayerWeight(1), 0.0f);

    animator.SetLayerWeight(1, 0.25f);
    EXPECT_EQ(animator.GetLayerWeight(1), 0.25f);
    EXPECT_EQ(animator.GetLayerPose(1).layerWeight, 0.25f);
    animator.SetLayerWeight(1, 3.0f);
    EXPECT_EQ(animator.GetLayerWeight(1), 1.0f);
    animator.SetLayerWeight(0, -1.0f);
    EXPECT_EQ(animator.GetLayerWeight(0), 0.0f);
    // A layer index out of range is harmless here: the write changes nothing, and reads give 0.
    animator.SetLayerWeight(5, 1.0f);
    EXPECT_EQ(animator.GetLayerWeight(5), 0.0f);
    EXPECT_EQ(animator.GetCurrentStateInfo(5).nameHash, 0);
}

TEST_F(AnimatorPlay, ALayerAtWeightZeroStillPlaysButRaisesNoEvents) {
    Animator& animator = Spawn();
    Step();
    animator.Play("Kick", 1);
    Step(8);  // one full 0.5 s loop: its event at 0.5 was crossed

    EXPECT_EQ(animator.GetCurrentStateInfo(1).normalizedTime, 1.0f);
    EXPECT_EQ(std::count(events.begin(), events.end(), "KickHit"), 0);

    // The event passed at weight 0 is not raised late: 8 more frames cross it once, so the count
    // is 1 and not 2.
    animator.SetLayerWeight(1, 1.0f);
    Step(8);
    EXPECT_EQ(std::count(events.begin(), events.end(), "KickHit"), 1);
}

// Playback rate factors and the clip time they give after 4 frames of a 0.5 s looping run.
struct RateCase {
    const char* name;
    float motionSpeed;
    float animatorSpeed;
    // Normalised time: 4 frames of 0.125 times both factors. At 1 and 2 that is 1.0, which is not
    // wrapped although the clip loops.
    float expected;
};

class AnimatorRates : public AnimatorTest, public ::testing::WithParamInterface<RateCase> {};

TEST_P(AnimatorRates, MultiplyTheStateSpeedParameterAndTheAnimatorSpeed) {
    Animator& animator = Spawn();
    animator.Play("Run", 0);
    animator.SetFloat("MotionSpeed", GetParam().motionSpeed);
    // This parameter picks the state, not the rate: below 0.1, Run would go back to Idle during
    // the measurement.
    animator.SetFloat("Speed", 1.0f);
    animator.speed = GetParam().animatorSpeed;

    Step(4);

    EXPECT_EQ(animator.GetCurrentStateInfo(0).normalizedTime, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Factors, AnimatorRates,
                         ::testing::Values(RateCase{"Normal", 1.0f, 1.0f, 0.5f},
                                           RateCase{"HalfMotionSpeed", 0.5f, 1.0f, 0.25f},
                                           RateCase{"DoubleAnimatorSpeed", 1.0f, 2.0f, 1.0f},
                                           RateCase{"Stopped", 0.0f, 1.0f, 0.0f}),
                         [](const ::testing::TestParamInfo<RateCase>& info) { return info.param.name; });

TEST_F(AnimatorPlay, ADisabledAnimatorStandsStillAndGoesOnWhereItStood) {
    Animator& animator = Spawn();
    Step(4);
    animator.SetEnabled(false);
    animator.SetFloat("Speed", 1.0f);
    // Eight running frames of Idle would go from 0.25 to 0.75, past the event.
    Step(8);

    EXPECT_TRUE(Plays(animator, "Idle"));
    EXPECT_EQ(animator.GetCurrentStateInfo(0).normalizedTime, 0.25f);
    EXPECT_TRUE(TakeEvents().empty()) << "Idle's event at 0.5 was not reached";

    // Deactivating comes before enabling, so no frame runs with both switched on.
    animator.gameObject().SetActive(false);
    animator.SetEnabled(true);
    Step(8);
    EXPECT_EQ(animator.GetCurrentStateInfo(0).normalizedTime, 0.25f) << "nor on an inactive object";

    animator.gameObject().SetActive(true);
    // The Speed written while disabled was kept, and the first running frame acts on it.
    Step();
    EXPECT_TRUE(Plays(animator, "Run"));
}

TEST_F(AnimatorPlay, AtTimeScaleZeroNothingMovesUntilTimeRunsAgain) {
    Animator& animator = Spawn();
    Step(4);
    Time::SetTimeScale(0.0f);
    animator.SetTrigger("Attack");
    // The trigger was set with time already stopped, so it has to stay pending through all 20
    // frames.
    Step(20);

    EXPECT_TRUE(Plays(animator, "Idle"));
    EXPECT_EQ(animator.GetCurrentStateInfo(0).normalizedTime, 0.25f);
    EXPECT_TRUE(animator.GetBool("Attack"));
    EXPECT_TRUE(TakeEvents().empty());

    Time::SetTimeScale(1.0f);
    Step();
    EXPECT_TRUE(Plays(animator, "Attack"));
}

}  // namespace
}  // namespace engine
