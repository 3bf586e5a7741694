/*
 * Checks how an animator stores its parameters and answers for names it does not know. Ids are
 * hashes of the names, and both forms reach the same value. The controller supplies names, types
 * and defaults, while each animator keeps its own values. Most tests run no frame, so no
 * transition can change what they set.
 */
#include <gtest/gtest.h>

#include "tests/support/LogCapture.h"
#include "tests/engine/Animation/AnimatorFixture.h"

namespace engine {
namespace {

using test::AnimatorTest;

// FNV-1a 32-bit, read as a signed int: fixed values, so ids stay the same across builds and runs.
static_assert(Animator::StringToHash("") == -2128831035);
// Worked through: 2166136261 xor 97, times 16777619, keeps 3826002220 in 32 bits. That is above
// the largest signed int, so 4294967296 is subtracted, which gives -468965076.
static_assert(Animator::StringToHash("a") == -468965076);
static_assert(Animator::StringToHash("Speed") == 174817312);

using AnimatorParameters = AnimatorTest;

TEST_F(AnimatorParameters, IdsAreTheHashesOfTheNamesAndAddressTheSameValues) {
    Animator& animator = Spawn();
    const int speed = Animator::StringToHash("Speed");
    const int combo = Animator::StringToHash("Combo");
    const int grounded = Animator::StringToHash("Grounded");

    EXPECT_EQ(fighter->parameters()[0].nameHash, speed);
    EXPECT_TRUE(animator.HasParameter(speed));
    EXPECT_TRUE(animator.HasParameter("Combo"));
    EXPECT_FALSE(animator.HasParameter("speed")) << "names are case-sensitive";

    // What is written by id is read back by name below, and the other way round, so a mismatch
    // between the two would show.
    animator.SetFloat(speed, 2.5f);
    animator.SetInteger("Combo", 2);
    animator.SetBool(grounded, false);

    EXPECT_EQ(animator.GetFloat("Speed"), 2.5f);
    EXPECT_EQ(animator.GetInteger(combo), 2);
    EXPECT_FALSE(animator.GetBool("Grounded"));
}

TEST_F(AnimatorParameters, StartAtTheirDefaultsInEveryAnimatorAndAreKeptPerAnimator) {
    Animator& first = Spawn();
    // Both animators share one controller object, so a value stored in it would leak from the
    // first to the second.
    Animator& second = Spawn();

    first.SetFloat("MotionSpeed", 0.5f);

    EXPECT_EQ(first.GetFloat("MotionSpeed"), 0.5f);
    EXPECT_EQ(second.GetFloat("MotionSpeed"), 1.0f);
    EXPECT_TRUE(second.GetBool("Grounded"));
    EXPECT_EQ(second.GetInteger("Combo"), 0);
}

TEST_F(AnimatorParameters, TriggersAreSetUntilReset) {
    Animator& animator = Spawn();
    const int attack = Animator::StringToHash("Attack");

    EXPECT_FALSE(animator.GetBool(attack));
    // No frame runs before the reset, so the trigger is still set when it is read and only
    // ResetTrigger clears it.
    animator.SetTrigger(attack);
    EXPECT_TRUE(animator.GetBool("Attack"));
    animator.ResetTrigger("Attack");
    EXPECT_FALSE(animator.GetBool(attack));
}

TEST_F(AnimatorParameters, UnknownNamesAndWrongTypesAreIgnoredWithOneWarningEach) {
    Animator& animator = Spawn();
    LogCapture capture;

    animator.SetFloat("Jump", 1.0f);
    animator.SetFloat("Jump", 2.0f);
    animator.SetBool("Speed", true);
    animator.SetTrigger("Grounded");

    EXPECT_EQ(animator.GetFloat("Jump"), 0.0f);
    EXPECT_EQ(animator.GetFloat("Speed"), 0.0f);
    // Still true from its default: a trigger call on a bool parameter must not touch the value.
    EXPECT_TRUE(animator.GetBool("Grounded"));
    // Four bad writes give three warnings, because the second write to Jump repeats a fault
    // already reported. Reading Jump afterwards adds none either.
    ASSERT_EQ(capture.Records().size(), 3u);
    EXPECT_TRUE(capture.Contains(LogLevel::Warning,
                                 "animator on 'Figure' (controller 'Fighter') has no parameter 'Jump'"));
    EXPECT_TRUE(capture.Contains(LogLevel::Warning,
                                 "animator on 'Figure' (controller 'Fighter') has another type for parameter 'Speed'"));
}

TEST_F(AnimatorParameters, AnAnimatorWithoutControllerReadsZeroAndIgnoresWrites) {
    GameObject& object = engine.scene().CreateObject("Bare");
    Animator& animator = object.AddComponent<Animator>();
    LogCapture capture;

    animator.SetFloat("Speed", 1.0f);
    animator.Play("Idle");
    // A frame without a controller must pass without trouble, and the lookups below answer with 0,
    // false or -1.
    Step();

    EXPECT_FALSE(animator.HasParameter("Speed"));
    EXPECT_EQ(animator.GetFloat("Speed"), 0.0f);
    EXPECT_EQ(animator.LayerCount(), 0);
    EXPECT_EQ(animator.GetCurrentStateInfo(0).nameHash, 0);
    EXPECT_EQ(animator.GetLayerIndex("Base"), -1);
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "animator on 'Bare' (no controller) cannot play state 'Idle'"));
}

TEST_F(AnimatorParameters, ANewControllerStartsOverFromItsDefaults) {
    Animator& animator = Spawn();
    animator.SetFloat("Speed", 3.0f);
    animator.SetLayerWeight(1, 1.0f);
    animator.Play("Attack");

    // The same controller is set again, and even so the parameters, the layer weights and the
    // playing state all start over.
    animator.SetController(fighter);

    EXPECT_EQ(animator.GetFloat("Speed"), 0.0f);
    EXPECT_EQ(animator.GetLayerWeight(1), 0.0f);
    EXPECT_TRUE(Plays(animator, "Idle"));
}

}  // namespace
}  // namespace engine
