/*
 * Checks when a layer changes state, what the change uses up and what it leaves for blending.
 * Parameters written between frames are read in the next Step, which advances the current clip and
 * then takes at most one transition, with those from AnyState tried first. The new state starts at
 * time 0 in that same frame. Most tests use the fixture's fighter; those on loops with an exit
 * time and on self-transitions parse a small controller of their own.
 */
#include <algorithm>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "tests/engine/Animation/AnimatorFixture.h"

namespace engine {
namespace {

using test::AnimatorTest;

using AnimatorTransitions = AnimatorTest;

// Parameter writes on an idle fighter and the state the next frame must reach.
struct ConditionCase {
    const char* name;
    // Runs between two frames, so transitions see only the final values: a trigger set and reset
    // in here starts nothing.
    std::function<void(Animator&)> write;
    const char* expected;
};

class AnimatorConditions : public AnimatorTest, public ::testing::WithParamInterface<ConditionCase> {};

TEST_P(AnimatorConditions, TakeTheTransitionWhoseConditionsHold) {
    Animator& animator = Spawn();
    // A frame in Idle comes first, so that what follows is due to the write and not to how the
    // layer starts.
    Step();
    ASSERT_TRUE(Plays(animator, "Idle"));

    GetParam().write(animator);
    Step();

    EXPECT_TRUE(Plays(animator, GetParam().expected));
}

// Greater is strict: Speed 0.1 against the threshold 0.1 stays in Idle, while 0.2 leads to Run.
// Fall is reached through AnyState, Run, Attack and Finisher through transitions out of Idle.
INSTANTIATE_TEST_SUITE_P(
    Parameters, AnimatorConditions,
    ::testing::Values(
        ConditionCase{"FloatAboveThreshold", [](Animator& a) { a.SetFloat("Speed", 0.2f); }, "Run"},
        ConditionCase{"FloatAtThresholdIsNotAbove", [](Animator& a) { a.SetFloat("Speed", 0.1f); }, "Idle"},
        ConditionCase{"BoolCleared", [](Animator& a) { a.SetBool("Grounded", false); }, "Fall"},
        ConditionCase{"TriggerSet", [](Animator& a) { a.SetTrigger("Attack"); }, "Attack"},
        ConditionCase{"TriggerSetThenReset",
                      [](Animator& a) {
                          a.SetTrigger("Attack");
                          a.ResetTrigger("Attack");
                      },
                      "Idle"},
        ConditionCase{"IntEqual", [](Animator& a) { a.SetInteger("Combo", 3); }, "Finisher"},
        ConditionCase{"IntDifferent", [](Animator& a) { a.SetInteger("Combo", 2); }, "Idle"}),
    [](const ::testing::TestParamInfo<ConditionCase>& info) { return info.param.name; });

TEST_F(AnimatorTransitions, LeadBackWhenTheConditionTurns) {
    Animator& animator = Spawn();
    Step();
    animator.SetFloat("Speed", 1.0f);
    // Idle to Run and AnyState to Fall both hold now. The controller lists Idle to Run first, so
    // the order in the list does not settle this case.
    animator.SetBool("Grounded", false);
    Step();
    EXPECT_TRUE(Plays(animator, "Fall")) << "AnyState transitions are checked first";

    animator.SetBool("Grounded", true);
    // Speed is still 1, so the way from Idle to Run is open as soon as Fall ends, yet Idle is
    // current for a frame in between.
    Step();
    EXPECT_TRUE(Plays(animator, "Idle"));
    Step();
    EXPECT_TRUE(Plays(animator, "Run")) << "one transition per frame";
    animator.SetFloat("Speed", 0.0f);
    Step();
    EXPECT_TRUE(Plays(animator, "Idle"));
}

TEST_F(AnimatorTransitions, ATriggerIsUsedUpByTheOneTransitionItStarts) {
    Animator& animator = Spawn();
    Step();
    animator.SetTrigger("Attack");
    // A trigger is a flag and not a counter: two calls before one frame still start a single
    // attack.
    animator.SetTrigger("Attack");
    Step();
    ASSERT_TRUE(Plays(animator, "Attack"));
    EXPECT_FALSE(animator.GetBool("Attack"));

    // 16 frames bring the 1 s attack to its exit time of 1.0, and its way back to Idle has no
    // other condition.
    Step(16);
    ASSERT_TRUE(Plays(animator, "Idle"));
    // A trigger left over would start a second attack in the first of these frames and raise Hit 8
    // frames later, so 40 frames are enough to show it.
    Step(40);

    EXPECT_TRUE(Plays(animator, "Idle"));
    EXPECT_EQ(std::count(events.begin(), events.end(), "Hit:3"), 1) << "the attack ran once";
}

TEST_F(AnimatorTransitions, ATriggerNoTransitionUsesStaysSetUntilOneCan) {
    Animator& animator = Spawn();
    Step();
    animator.SetFloat("Speed", 1.0f);
    Step();
    animator.SetTrigger("Attack");
    // Only Idle has a transition that uses this trigger, so in Run it stays pending for as long as
    // Run lasts.
    Step(5);
    ASSERT_TRUE(Plays(animator, "Run"));
    EXPECT_TRUE(animator.GetBool("Attack"));

    animator.SetFloat("Speed", 0.0f);
    // Going back to Idle takes up this frame's one transition, so the attack starts a frame later
    // although its trigger is already set.
    Step();
    EXPECT_TRUE(Plays(animator, "Idle"));
    Step();
    EXPECT_TRUE(Plays(animator, "Attack"));
    EXPECT_FALSE(animator.GetBool("Attack"));
}

TEST_F(AnimatorTransitions, ANonLoopingStateMovesOnAtItsExitTime) {
    Animator& animator = Spawn();
    Step();
    animator.SetTrigger("GetDamage");
    Step();
    ASSERT_TRUE(Plays(animator, "Hurt"));

    Step(7);  // 0.5 s clip: 7 of its 8 frames
    EXPECT_TRUE(Plays(animator, "Hurt"));
    EXPECT_FLOAT_EQ(animator.GetCurrentStateInfo(0).normalizedTime, 0.875f);

    // The 8th frame brings the time to 1.0 and meets the exit time. Idle then starts at 0; nothing
    // of the frame is carried over into it.
    Step();
    EXPECT_TRUE(Plays(animator, "Idle"));
    EXPECT_EQ(animator.GetCurrentStateInfo(0).normalizedTime, 0.0f);
}

TEST_F(AnimatorTransitions, ANonLoopingStateWithoutAWayOutHoldsItsLastPose) {
    Animator& animator = Spawn();
    Step();
    animator.SetInteger("Combo", 3);
    Step();
    ASSERT_TRUE(Plays(animator, "Finisher"));

    // Each frame adds 1/16 s times speed 2 over 2 s, which is 1/16, so 32 frames count up to 2.0.
    // The pose time stops at 1.0, the end of the clip.
    Step(32);  // a 2 s clip at speed 2 ends after 16 frames

    const AnimatorStateInfo info = animator.GetCurrentStateInfo(0);
    EXPECT_TRUE(info.IsName("Finisher"));
    EXPECT_FALSE(info.loop);
    // The length is that of the clip itself, not the 1 s it takes to play at speed 2.
    EXPECT_EQ(info.length, 2.0f);
    EXPECT_FLOAT_EQ(info.normalizedTime, 2.0f) << "the time keeps counting past the end";
    EXPECT_EQ(animator.GetLayerPose(0).time, 1.0f);
}

TEST_F(AnimatorTransitions, ALoopingStateMeetsAnExitTimeBelowOneOnEveryLoop) {
    Animator& animator = Spawn(AnimatorControllerLoader::ParseText(R"({
        "parameters": [{"name": "Go", "type": "bool"}],
        "layers": [{"name": "L", "states": [{"name": "Loop", "loop": true}, {"name": "Next", "loop": true}],
            "transitions": [{"from": "Loop", "to": "Next", "exitTime": 0.5,
                             "conditions": [{"parameter": "Go"}]}]}]})"));
    // The states give no length and run as 1 s clips, so this ends at 0.625. Setting Go after that
    // does not open the transition at once: the time has to cross the exit point again, which
    // happens at 1.5 on frame 24.
    Step(10);  // past 0.5 of the first loop with Go unset
    animator.SetBool("Go", true);
    Step(13);  // up to 23/16: not yet at 1.5
    EXPECT_TRUE(Plays(animator, "Loop"));

    Step();
    EXPECT_TRUE(Plays(animator, "Next"));
}

// Whether an AnyState transition may restart the state it leads to.
class AnimatorAnyState : public AnimatorTest, public ::testing::WithParamInterface<bool> {};

TEST_P(AnimatorAnyState, RestartsItsOwnDestinationOnlyWhenAllowed) {
    const bool allowed = GetParam();
    // The flag goes into the text as a bare JSON word, so the brackets that close the transition,
    // layer and controller have to follow in the last piece.
    Animator& animator = Spawn(AnimatorControllerLoader::ParseText(std::string(R"({
        "parameters": [{"name": "Hit", "type": "trigger"}],
        "layers": [{"name": "L", "states": [{"name": "Idle", "loop": true}, {"name": "Hurt"}],
            "transitions": [{"from": "AnyState", "to": "Hurt", "conditions": [{"parameter": "Hit"}],
                             "canTransitionToSelf": )") + (allowed ? "true" : "false") + "}]}]}"));
    Step();
    animator.SetTrigger("Hit");
    Step();
    ASSERT_TRUE(Plays(animator, "Hurt"));
    // Hurt is now at 0.25, which tells the outcomes apart: the next frame gives 0 if it restarts
    // and 5/16 = 0.3125 if it plays on.
    Step(4);

    animator.SetTrigger("Hit");
    Step();

    EXPECT_TRUE(Plays(animator, "Hurt"));
    EXPECT_EQ(animator.GetCurrentStateInfo(0).normalizedTime, allowed ? 0.0f : 0.3125f);
    EXPECT_EQ(animator.GetBool("Hit"), !allowed) << "only a transition taken uses the trigger";
}

INSTANTIATE_TEST_SUITE_P(Flag, AnimatorAnyState, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "CanTransitionToSelf" : "CannotTransitionToSelf";
                         });

TEST_F(AnimatorTransitions, ADurationBlendsFromThePreviousStateForPosingOnly) {
    Animator& animator = Spawn();
    Step(2);
    animator.SetFloat("Speed", 1.0f);
    // Idle is advanced before the switch, so it enters the blend at 3/16 = 0.1875 and not at the
    // 0.125 of the frame before.
    Step();

    EXPECT_TRUE(Plays(animator, "Run")) << "the switch is instant";
    EXPECT_TRUE(animator.IsInTransition(0));
    AnimatorLayerPose pose = animator.GetLayerPose(0);
    EXPECT_EQ(pose.stateHash, Animator::StringToHash("Run"));
    EXPECT_EQ(pose.previousStateHash, Animator::StringToHash("Idle"));
    EXPECT_EQ(pose.previousTime, 0.1875f);
    EXPECT_EQ(pose.blendWeight, 0.0f);

    // The blend is at 2/16 s over 0.25 s = 0.5. Run has moved by 2 times 0.125, and Idle from
    // 0.1875 by 2/16 to 0.3125.
    Step(2);  // half of the 0.25 s blend
    pose = animator.GetLayerPose(0);
    EXPECT_EQ(pose.blendWeight, 0.5f);
    EXPECT_EQ(pose.time, 0.25f) << "a 0.5 s clip at MotionSpeed 1";
    EXPECT_EQ(pose.previousTime, 0.3125f) << "the previous clip keeps playing under the blend";

    // The 4th frame completes the blend. A layer without one reports a previous hash of 0 and a
    // weight of 1, so the current state counts in full.
    Step(2);
    pose = animator.GetLayerPose(0);
    EXPECT_FALSE(animator.IsInTransition(0));
    EXPECT_EQ(pose.previousStateHash, 0);
    EXPECT_EQ(pose.blendWeight, 1.0f);
}

}  // namespace
}  // namespace engine
