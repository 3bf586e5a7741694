/*
 * Tests the timeline arithmetic alone, without an engine or an animator. Time is counted in clip
 * lengths, so 1 is the end of a clip and 2.25 is a quarter into the third loop. A frame is a
 * window from one such time to another, with a flag that says whether the start belongs to it. Two
 * tables of windows check which events are crossed and whether an exit time is met.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Animation/AnimationTimeline.h"

namespace engine {
namespace {

AnimatorState Clip(bool loop) {
    AnimatorState state;
    state.name = "Clip";
    state.loop = loop;
    // Events sit at both ends because the end of one loop and the start of the next fall on the
    // same time, which tests their order.
    state.events = {{0.0f, "A", {}, 0.0f, 0}, {0.5f, "B", {}, 0.0f, 0}, {1.0f, "C", {}, 0.0f, 0}};
    return state;
}

// A frame's window on a clip with events A at 0, B at 0.5 and C at 1, and what it must raise.
struct WindowCase {
    const char* name;
    bool loop;
    TimeWindow window;
    std::vector<std::string> expected;
};

class AnimationTimelineEvents : public ::testing::TestWithParam<WindowCase> {};

TEST_P(AnimationTimelineEvents, AreThoseInsideTheWindowInTimeOrder) {
    const AnimatorState state = Clip(GetParam().loop);
    // Receives pointers to events inside the state, so the state must live as long as they are
    // used.
    std::vector<const AnimationEvent*> crossed;

    AnimationTimeline::CrossedEvents(state, GetParam().window, crossed);

    std::vector<std::string> names;
    for (const AnimationEvent* event : crossed) names.push_back(event->functionName);
    EXPECT_EQ(names, GetParam().expected);
}

// The end of a window belongs to it, and its start only if flagged, so two frames that share a
// border do not raise an event twice. From 0.75 to 1.25 a loop passes time 1, which raises C as
// the end of the old loop and then A as the start of the new one. A clip that does not loop has
// nothing after 1.
INSTANTIATE_TEST_SUITE_P(
    Windows, AnimationTimelineEvents,
    ::testing::Values(WindowCase{"StartIncluded", false, {0.0, 0.5, true}, {"A", "B"}},
                      WindowCase{"StartExcluded", false, {0.0, 0.5, false}, {"B"}},
                      WindowCase{"EndOfAClip", false, {0.9, 1.3, false}, {"C"}},
                      WindowCase{"PastTheEndOfAClip", false, {1.0, 2.0, false}, {}},
                      WindowCase{"LoopWrap", true, {0.75, 1.25, false}, {"C", "A"}},
                      WindowCase{"TwoLoops", true, {0.25, 2.25, false}, {"B", "C", "A", "B", "C", "A"}},
                      WindowCase{"Empty", true, {0.5, 0.5, false}, {}}),
    [](const ::testing::TestParamInfo<WindowCase>& info) { return info.param.name; });

// An exit time, a window and whether the window meets it.
struct ExitCase {
    const char* name;
    bool loop;
    float exitTime;
    TimeWindow window;
    bool reached;
};

class AnimationTimelineExit : public ::testing::TestWithParam<ExitCase> {};

TEST_P(AnimationTimelineExit, IsMetOnceReachedOrOncePerLoop) {
    AnimatorTransition transition;
    transition.hasExitTime = true;
    transition.exitTime = GetParam().exitTime;

    EXPECT_EQ(AnimationTimeline::ReachedExitTime(Clip(GetParam().loop), transition, GetParam().window),
              GetParam().reached);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, AnimationTimelineExit,
    ::testing::Values(ExitCase{"ClipBefore", false, 0.75f, {0.5, 0.7, false}, false},
                      ExitCase{"ClipCrossing", false, 0.75f, {0.7, 0.8, false}, true},
                      ExitCase{"ClipAfterwards", false, 0.75f, {0.9, 1.0, false}, true},
                      ExitCase{"LoopCrossing", true, 0.5f, {0.4, 0.6, false}, true},
                      ExitCase{"LoopBetweenCrossings", true, 0.5f, {0.6, 1.2, false}, false},
                      ExitCase{"LoopCrossingALaterLoop", true, 0.5f, {1.4, 1.6, false}, true},
                      ExitCase{"LoopWholeLoopInOneFrame", true, 0.5f, {0.6, 1.7, false}, true},
                      ExitCase{"LoopExitAfterSeveralLoops", true, 1.5f, {1.4, 1.45, false}, false},
                      ExitCase{"LoopExitAfterSeveralLoopsReached", true, 1.5f, {2.4, 2.5, false}, true}),
    [](const ::testing::TestParamInfo<ExitCase>& info) { return info.param.name; });

TEST(AnimationTimeline, ClipTimeWrapsLoopsAndHoldsTheEndOfOthers) {
    // Looping keeps only the fraction of 2.25, while the other clips stop at 1. A time of -1 gives
    // 0 and not a negative clip time.
    EXPECT_EQ(AnimationTimeline::ClipTime(Clip(true), 2.25), 0.25f);
    EXPECT_EQ(AnimationTimeline::ClipTime(Clip(false), 2.25), 1.0f);
    EXPECT_EQ(AnimationTimeline::ClipTime(Clip(false), 0.5), 0.5f);
    EXPECT_EQ(AnimationTimeline::ClipTime(Clip(true), -1.0), 0.0f);
}

}  // namespace
}  // namespace engine
