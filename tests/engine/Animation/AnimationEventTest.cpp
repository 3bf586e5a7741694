/*
 * Plays the sample fighter's clips frame by frame and compares the events its handlers heard with
 * an expected list. A frame is 1/16 s, so a Run loop of 0.5 s takes 8 frames and its events fall
 * exactly on frame ends. TakeEvents empties the log, so each check covers only the frames since
 * the one before.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Core/Time.h"
#include "tests/support/LogCapture.h"
#include "tests/engine/Animation/AnimatorFixture.h"

namespace engine {
namespace {

using test::AnimatorTest;
using test::EventRecorder;
using Log = std::vector<std::string>;

// A running fighter: Run's events are "Footstep" at 0 and "Footstep:1" at 0.5 of a 0.5 s loop.
class AnimationEvents : public AnimatorTest {
protected:
    Animator& Runner() {
        Animator& animator = Spawn();
        animator.SetFloat("Speed", 1.0f);
        animator.Play("Run", 0);
        return animator;
    }
};

TEST_F(AnimationEvents, FireOncePerCrossingInTimeOrderAlsoAtTheLoopWrap) {
    Runner();

    Step(3);
    EXPECT_EQ(TakeEvents(), (Log{"Footstep"})) << "an event at the starting time fires once";
    Step(1);
    EXPECT_EQ(TakeEvents(), (Log{"Footstep:1"}));
    // Frames 5 to 16: the loop wraps at frame 8, passes its middle at frame 12 and wraps again at
    // frame 16.
    Step(12);
    EXPECT_EQ(TakeEvents(), (Log{"Footstep", "Footstep:1", "Footstep"}));
}

TEST_F(AnimationEvents, SeveralInOneFrameKeepTheirOrderAcrossAWrap) {
    Animator& animator = Runner();
    // 12 times 1/16 s is 0.75 s of clip time, which covers the events at 0, 0.5, 1 and 1.5 loops.
    animator.speed = 12.0f;  // 1.5 loops per frame

    Step();

    EXPECT_EQ(TakeEvents(), (Log{"Footstep", "Footstep:1", "Footstep", "Footstep:1"}));
}

TEST_F(AnimationEvents, TheLastFrameOfANonLoopingStateRaisesItsEndEventBeforeLeaving) {
    Animator& animator = Spawn();
    auto* recorder = animator.gameObject().GetComponent<EventRecorder>();
    animator.Play("Attack", 0);

    Step(15);
    EXPECT_EQ(TakeEvents(), (Log{"Hit:3"}));
    EXPECT_EQ(recorder->last.stringParameter, "fist");
    EXPECT_EQ(recorder->last.floatParameter, 2.5f);
    EXPECT_TRUE(Plays(animator, "Attack"));

    // The sixteenth frame finishes the clip. Its window is searched for events before the state
    // changes, otherwise AttackEnd would be lost.
    Step();
    EXPECT_EQ(TakeEvents(), (Log{"AttackEnd"}));
    EXPECT_TRUE(Plays(animator, "Idle"));
}

TEST_F(AnimationEvents, DoNotFireWhileTimeScaleIsZero) {
    Runner();
    Step(2);
    TakeEvents();

    Time::SetTimeScale(0.0f);
    Step(30);
    EXPECT_TRUE(TakeEvents().empty());

    Time::SetTimeScale(1.0f);
    // Two frames before the pause and two after it make the 4 frames to the middle of the loop, so
    // the 30 frozen ones counted for nothing.
    Step(2);
    EXPECT_EQ(TakeEvents(), (Log{"Footstep:1"}));
}

TEST_F(AnimationEvents, ReachEveryHandlerOnTheAnimatorsObjectOnly) {
    Animator& animator = Runner();
    Log second;
    Log child;
    animator.gameObject().AddComponent<EventRecorder>(second).SetEnabled(false);
    // Events are not passed down the hierarchy, so a recorder on a child object must stay silent.
    GameObject& below = engine.scene().CreateObject("Hand", &animator.gameObject().transform());
    below.AddComponent<EventRecorder>(child);

    Step();

    EXPECT_EQ(TakeEvents(), (Log{"Footstep"}));
    EXPECT_EQ(second, (Log{"Footstep"})) << "like a message, a disabled handler hears it too";
    EXPECT_TRUE(child.empty());
}

TEST_F(AnimationEvents, NobodyHandlingAnEventIsNotAnError) {
    GameObject& object = engine.scene().CreateObject("Silent");
    Animator& animator = object.AddComponent<Animator>(fighter);
    animator.Play("Attack", 0);
    LogCapture capture;

    // 16 frames take Attack through both of its events and back to Idle, with no handler on the
    // object to hear them.
    Step(16);

    EXPECT_TRUE(capture.Records().empty());
    EXPECT_TRUE(Plays(animator, "Idle"));
}

// Switches its animator off when it hears the first event.
class StopOnEvent : public Component, public IAnimationEventHandler {
public:
    bool OnAnimationEvent(const AnimationEvent&) override {
        // Switching off happens while the frame's events are still being raised. At this speed
        // four are due, and the three after the first must be dropped.
        gameObject().GetComponent<Animator>()->SetEnabled(false);
        return true;
    }
};

TEST_F(AnimationEvents, AHandlerThatSwitchesTheAnimatorOffEndsItsFrame) {
    Animator& animator = Runner();
    animator.speed = 12.0f;
    animator.gameObject().AddComponent<StopOnEvent>();

    Step();

    EXPECT_EQ(TakeEvents(), (Log{"Footstep"}));
    EXPECT_FALSE(animator.enabled());
}

}  // namespace
}  // namespace engine
