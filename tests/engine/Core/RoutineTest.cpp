/*
 * Tests coroutines and delayed calls owned by a component: when they resume, on which clock, and
 * what ends them. A routine runs at once up to its first wait, is then resumed by the scheduler in
 * the routine pass between Update and LateUpdate, and loses its frame when it finishes or is
 * stopped. Steps are noted in the shared log or as frame numbers, with frames of 1/16 s, so each
 * delay maps to an exact frame. Hooks set with On place an action at a chosen point of a frame.
 */
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Core/Routine.h"
#include "engine/Core/SceneApi.h"
#include "tests/engine/Core/EngineFixture.h"

namespace engine {
namespace {

using test::CallLog;
using test::EngineTest;
using test::Recorder;

// Notes into its owner's log when the coroutine frame holding it goes away.
struct FrameWitness {
    Recorder* owner;
    // Writes through the owner, so the owner must still exist when the coroutine frame is
    // destroyed.
    ~FrameWitness() { owner->Note("frame gone"); }
};

// Three steps one frame apart, with a local that shows when the frame is destroyed.
Routine ThreeSteps(Recorder& owner) {
    // As a local it lives in the coroutine frame, and so is destroyed both when the routine runs
    // to its end and when it is stopped while waiting.
    FrameWitness witness{&owner};
    owner.Note("step1");
    co_await NextFrame();
    owner.Note("step2");
    co_await NextFrame();
    owner.Note("step3");
}

// Notes the frame at which each resume happens.
Routine NoteFrames(Recorder& owner, int steps) {
    for (int i = 0; i < steps; ++i) {
        // Notes first and waits afterwards. With 3 steps begun before the first frame it writes
        // frame0, frame1 and frame2, and is still waiting after frame 2.
        owner.Note("frame" + std::to_string(Time::FrameCount()));
        co_await NextFrame();
    }
}

class Routines : public EngineTest {
protected:
    void SetUp() override {
        runner = &AddRecorder(Create("Runner"), "R");
        // Drops the runner's Awake and OnEnable entries, so tests can compare the log from empty.
        TakeLog();
    }
    Recorder* runner = nullptr;
};

TEST_F(Routines, ARoutineRunsAtOnceUpToItsFirstWaitThenOnTheNextFrame) {
    const RoutineHandle handle = runner->StartRoutine(ThreeSteps(*runner));
    EXPECT_EQ(log, (CallLog{"R.step1"}));
    EXPECT_TRUE(handle);
    EXPECT_TRUE(runner->IsRunning(handle));

    Step();
    EXPECT_EQ(Only(log, "step2").size(), 1u);
    Step();
    EXPECT_EQ(Only(log, "step3").size(), 1u);
    // The witness entry comes directly after step3, so the frame is not kept until some later
    // clean-up.
    EXPECT_EQ(IndexOf(log, "R.frame gone"), IndexOf(log, "R.step3") + 1) << "the frame goes when it finishes";
    EXPECT_FALSE(runner->IsRunning(handle));
}

TEST_F(Routines, ARoutineWithoutAWaitFinishesAtOnceAndGivesANoneHandle) {
    const RoutineHandle handle = runner->StartRoutine([](Recorder& r) -> Routine {
        r.Note("ran");
        co_return;
    }(*runner));

    EXPECT_EQ(log, (CallLog{"R.ran"}));
    // The routine ended inside StartRoutine, so there is nothing left for a handle to refer to.
    EXPECT_FALSE(handle);
    EXPECT_EQ(engine.scheduler().RoutineCount(), 0u);
}

TEST_F(Routines, ARoutineIsNeverResumedInTheFrameItSuspended) {
    // Started during Update, before this frame's routines run.
    runner->On("Update", [this] {
        // Clears the hook first, so the routine is started in one frame only.
        runner->On("Update", nullptr);
        runner->StartRoutine(NoteFrames(*runner, 3));
    });
    // Started during LateUpdate, after them.
    Recorder& late = AddRecorder(Create("Late"), "L");
    late.On("LateUpdate", [&] {
        late.On("LateUpdate", nullptr);
        late.StartRoutine(NoteFrames(late, 3));
    });
    Step(4);

    // One entry each shows that neither routine was resumed in frame 1. R is the critical case: it
    // suspends before that frame's routine pass, which could otherwise pick it up at once and
    // write R.frame1 twice.
    EXPECT_EQ(Only(log, "frame1"), (CallLog{"R.frame1", "L.frame1"}));
    EXPECT_EQ(Only(log, "frame2"), (CallLog{"R.frame2", "L.frame2"}));
    EXPECT_EQ(Only(log, "frame3"), (CallLog{"R.frame3", "L.frame3"}));
    EXPECT_TRUE(Only(log, "frame4").empty());
}

// A wait, the time scale it runs under and the frame at which it must resume (0: never).
struct WaitCase {
    const char* name;
    detail::RoutineAwaiter wait;
    float timeScale;
    std::int64_t resumeFrame;
};

// The wait is copied into the coroutine frame, but resumedAt is a reference, so the caller's
// variable must outlive the routine.
Routine WaitThenNote(detail::RoutineAwaiter wait, std::int64_t& resumedAt) {
    co_await wait;
    resumedAt = Time::FrameCount();
}

class RoutineWaits : public EngineTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(RoutineWaits, ResumeAfterTheirTimeOnTheirClock) {
    Recorder& owner = AddRecorder(Create("Owner"), "O");
    Time::SetTimeScale(GetParam().timeScale);
    // Zero stands for never resumed. It cannot be mistaken for a real resume, as the earliest one
    // happens in frame 1.
    std::int64_t resumedAt = 0;
    owner.StartRoutine(WaitThenNote(GetParam().wait, resumedAt));

    // 100 frames are 6.25 s, well past the longest wait that can end, so a result of 0 means that
    // the wait did not end.
    Step(100);

    EXPECT_EQ(resumedAt, GetParam().resumeFrame);
}

// One frame is 1/16 s, so half a second is 8 frames at time scale 1.
INSTANTIATE_TEST_SUITE_P(
    Clocks, RoutineWaits,
    ::testing::Values(WaitCase{"NextFrame", NextFrame(), 1.0f, 1},
                      WaitCase{"NextFrameWhilePaused", NextFrame(), 0.0f, 1},
                      WaitCase{"ZeroSeconds", WaitForSeconds(0.0f), 1.0f, 1},
                      WaitCase{"HalfSecond", WaitForSeconds(0.5f), 1.0f, 8},
                      WaitCase{"HalfSecondAtDoubleSpeed", WaitForSeconds(0.5f), 2.0f, 4},
                      WaitCase{"HalfSecondWhilePausedNeverEnds", WaitForSeconds(0.5f), 0.0f, 0},
                      WaitCase{"RealHalfSecond", WaitForSecondsRealtime(0.5f), 1.0f, 8},
                      WaitCase{"RealHalfSecondWhilePaused", WaitForSecondsRealtime(0.5f), 0.0f, 8},
                      WaitCase{"RealHalfSecondAtDoubleSpeed", WaitForSecondsRealtime(0.5f), 2.0f, 8}),
    [](const ::testing::TestParamInfo<WaitCase>& info) { return std::string(info.param.name); });

// Four frames use 0.25 s of the wait, the 20 paused ones add nothing, and four more supply the
// rest: 4 + 20 + 4 = 28. After three of those last four it must still be waiting.
TEST_F(Routines, AScaledWaitPausedHalfWayResumesOnceTheRestHasPassed) {
    std::int64_t resumedAt = 0;
    runner->StartRoutine(WaitThenNote(WaitForSeconds(0.5f), resumedAt));
    Step(4);
    Time::SetTimeScale(0.0f);
    Step(20);
    Time::SetTimeScale(1.0f);
    Step(3);
    EXPECT_EQ(resumedAt, 0);
    Step();
    EXPECT_EQ(resumedAt, 28);
}

// A way to end a routine after its second step, applied during that frame's LateUpdate.
struct StopCase {
    const char* name;
    std::function<void(Recorder& owner, RoutineHandle handle)> stop;
};

class RoutineStops : public EngineTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(RoutineStops, EndTheRoutineWithoutRunningItsRemainingSteps) {
    GameObject& parent = Create("Parent");
    Recorder& owner = AddRecorder(Create("Owner", &parent), "O");
    Recorder& stopper = AddRecorder(Create("Stopper"), "S");
    const RoutineHandle handle = owner.StartRoutine(ThreeSteps(owner));
    // LateUpdate comes after the routine pass, so in the first frame the routine reaches step2 and
    // is then stopped while it waits for step3.
    stopper.On("LateUpdate", [&] {
        stopper.On("LateUpdate", nullptr);
        GetParam().stop(owner, handle);
    });
    TakeLog();

    Step();
    // Asserted, not just expected, because the checks below mean little if the routine never got
    // this far.
    ASSERT_EQ(Only(log, "step2").size(), 1u);
    EXPECT_EQ(Only(log, "frame gone").size(), 1u) << "the frame and its locals go by the end of the frame";
    EXPECT_EQ(engine.scheduler().RoutineCount(), 0u);

    Step(3);
    EXPECT_TRUE(Only(log, "step3").empty());
    // Still one entry: the coroutine frame must not be destroyed a second time in later frames.
    EXPECT_EQ(Only(log, "frame gone").size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, RoutineStops,
    ::testing::Values(
        StopCase{"StopRoutine", [](Recorder& o, RoutineHandle h) { o.StopRoutine(h); }},
        StopCase{"StopAllRoutines", [](Recorder& o, RoutineHandle) { o.StopAllRoutines(); }},
        StopCase{"ObjectSwitchedOff", [](Recorder& o, RoutineHandle) { o.gameObject().SetActive(false); }},
        StopCase{"ParentSwitchedOff",
                 [](Recorder& o, RoutineHandle) { o.transform().Parent()->gameObject().SetActive(false); }},
        StopCase{"MovedUnderAnInactiveParent",
                 [](Recorder& o, RoutineHandle) {
                     GameObject& hidden = o.gameObject().scene().CreateObject("Hidden");
                     hidden.SetActive(false);
                     // The owner's own active flag stays on; it becomes inactive through its new
                     // parent alone, and that must stop the routine too.
                     o.transform().SetParent(&hidden.transform());
                 }},
        StopCase{"ObjectDestroyed", [](Recorder& o, RoutineHandle) { Destroy(o.gameObject()); }},
        StopCase{"ParentDestroyed",
                 [](Recorder& o, RoutineHandle) { Destroy(o.transform().Parent()->gameObject()); }},
        StopCase{"ComponentDestroyed", [](Recorder& o, RoutineHandle) { Destroy(o); }}),
    [](const ::testing::TestParamInfo<StopCase>& info) { return std::string(info.param.name); });

TEST_F(Routines, StoppingOneRoutineLeavesTheOthersOfItsOwnerRunning) {
    const RoutineHandle stopped = runner->StartRoutine(ThreeSteps(*runner));
    const RoutineHandle kept = runner->StartRoutine(NoteFrames(*runner, 3));
    // Stopped while at its first wait, so step1 has been noted but step2 must never be. The other
    // routine of the same owner keeps its pace.
    runner->StopRoutine(stopped);

    Step(2);
    EXPECT_FALSE(runner->IsRunning(stopped));
    EXPECT_TRUE(runner->IsRunning(kept));
    EXPECT_EQ(Only(log, "frame2"), (CallLog{"R.frame2"}));
    EXPECT_TRUE(Only(log, "step2").empty());
}

TEST_F(Routines, ARoutineCanStopItself) {
    RoutineHandle self;
    // The handle is passed by reference because it is assigned only once StartRoutine returns. The
    // routine waits before reading it, so by then it holds the real value.
    self = runner->StartRoutine([](Recorder& r, RoutineHandle& me) -> Routine {
        FrameWitness witness{&r};
        co_await NextFrame();
        // Stopping does not cut the running code short. The routine goes on to its next wait,
        // already reported as not running, and its frame is destroyed there, before LateUpdate.
        r.StopRoutine(me);
        r.Note(r.IsRunning(me) ? "still running" : "stopped");
        co_await NextFrame();
        r.Note("after stop");
    }(*runner, self));

    Step(3);

    EXPECT_EQ(log, (CallLog{"R.Start", "R.Update", "R.stopped", "R.frame gone", "R.LateUpdate", "R.Update",
                            "R.LateUpdate", "R.Update", "R.LateUpdate"}));
}

TEST_F(Routines, DisablingOnlyTheComponentKeepsItsRoutinesRunning) {
    runner->StartRoutine(NoteFrames(*runner, 3));
    // Disabling the component differs from switching its object off, which does end routines.
    runner->SetEnabled(false);
    Step(2);
    EXPECT_EQ(Only(log, "frame2"), (CallLog{"R.frame2"}));
}

TEST_F(Routines, ARoutineStartedOnAnInactiveObjectNeverRunsItsLaterSteps) {
    runner->gameObject().SetActive(false);
    // The object is already inactive, so no later deactivation will come along to stop this
    // routine; the start itself has to deal with that.
    runner->StartRoutine(ThreeSteps(*runner));
    Step(3);
    EXPECT_TRUE(Only(log, "step2").empty());
    EXPECT_TRUE(Only(log, "step3").empty());
}

TEST_F(Routines, ARoutineStartedDuringOnDestroyNeverRuns) {
    // Shared ownership keeps the counter valid for hooks and routines that hold a copy, however
    // long they last.
    auto resumes = std::make_shared<int>(0);
    const auto startInOnDestroy = [resumes](Recorder& r) {
        r.On("OnDestroy", [&r, resumes] {
            // The counter is a parameter, so the coroutine frame holds its own share and does not
            // depend on the lambda.
            r.StartRoutine([](std::shared_ptr<int> count) -> Routine {
                co_await NextFrame();
                ++*count;
            }(resumes));
        });
    };
    Recorder& componentOnly = AddRecorder(Create("Other"), "C");
    startInOnDestroy(*runner);
    startInOnDestroy(componentOnly);
    // One owner goes with its whole object and the other as a single component, so both ways of
    // destruction are covered.
    Destroy(runner->gameObject());
    Destroy(componentOnly);

    Step(3);

    EXPECT_EQ(*resumes, 0);
    EXPECT_EQ(engine.scheduler().RoutineCount(), 0u);
}

// Delayed calls.

TEST_F(Routines, InvokeCallsOnceAfterItsDelayOnScaledTime) {
    int calls = 0;
    runner->Invoke("Fire", 0.5f, [&] { ++calls; });
    EXPECT_TRUE(runner->IsInvoking("Fire"));

    // The delay of 0.5 s is 8 frames, so after 7 the call is one frame short. The paused frames do
    // not count, and the next unpaused one fires it.
    Step(7);
    EXPECT_EQ(calls, 0);
    Time::SetTimeScale(0.0f);
    Step(10);
    EXPECT_EQ(calls, 0) << "a paused clock holds delayed calls";
    Time::SetTimeScale(1.0f);
    Step();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(runner->IsInvoking("Fire"));
    Step(10);
    EXPECT_EQ(calls, 1);
}

TEST_F(Routines, InvokeWithNoDelayWaitsForTheNextFrame) {
    int calls = 0;
    runner->On("Update", [&] {
        runner->On("Update", nullptr);
        // Made during Update, before this frame's routine pass, so firing in the same frame would
        // be possible and must not happen.
        runner->Invoke("Now", 0.0f, [&] { ++calls; });
    });
    Step();
    EXPECT_EQ(calls, 0);
    Step();
    EXPECT_EQ(calls, 1);
}

TEST_F(Routines, CancelInvokeByNameCancelsOnlyThatNameOfThatComponent) {
    Recorder& other = AddRecorder(Create("Other"), "Other");
    std::vector<std::string> fired;
    runner->Invoke("A", 0.25f, [&] { fired.push_back("R.A"); });
    // A name may be pending more than once; cancelling it removes both calls.
    runner->Invoke("A", 0.5f, [&] { fired.push_back("R.A again"); });
    runner->Invoke("B", 0.25f, [&] { fired.push_back("R.B"); });
    other.Invoke("A", 0.25f, [&] { fired.push_back("Other.A"); });

    runner->CancelInvoke("A");
    runner->CancelInvoke("Missing");

    EXPECT_FALSE(runner->IsInvoking("A"));
    EXPECT_TRUE(runner->IsInvoking("B"));
    EXPECT_TRUE(other.IsInvoking("A"));
    // Ten frames cover the 4 and 8 frames of the pending delays, so a call that was not cancelled
    // would show up.
    Step(10);
    EXPECT_EQ(fired, (std::vector<std::string>{"R.B", "Other.A"}));
}

TEST_F(Routines, CancelInvokeWithoutANameCancelsEveryCallOfThatComponent) {
    int calls = 0;
    runner->Invoke("A", 0.25f, [&] { ++calls; });
    // CancelInvoke without a name must remove repeating calls as well as single ones.
    runner->InvokeRepeating("B", 0.25f, 0.25f, [&] { ++calls; });
    runner->CancelInvoke();
    EXPECT_FALSE(runner->IsInvoking("A"));
    EXPECT_FALSE(runner->IsInvoking("B"));
    Step(10);
    EXPECT_EQ(calls, 0);
}

TEST_F(Routines, InvokeRepeatingCallsAfterTheDelayThenEveryPeriodUntilCancelled) {
    std::vector<std::int64_t> frames;
    runner->InvokeRepeating("Tick", 0.25f, 0.5f, [&] {
        frames.push_back(Time::FrameCount());
        // A repeating call still counts as pending while its own callback runs.
        EXPECT_TRUE(runner->IsInvoking("Tick"));
        // Cancels from inside the callback, which must keep the next repeat from being scheduled.
        if (frames.size() == 3) runner->CancelInvoke("Tick");
    });

    Step(40);

    // The first call comes after 0.25 s, in frame 4, and the others 0.5 s or 8 frames apart.
    // Without the cancel, frames 28 and 36 would also appear within the 40 steps.
    EXPECT_EQ(frames, (std::vector<std::int64_t>{4, 12, 20}));
    EXPECT_FALSE(runner->IsInvoking("Tick"));
}

TEST_F(Routines, DelayedCallsOfADestroyedComponentNeverRun) {
    int calls = 0;
    runner->Invoke("Later", 0.25f, [&] { ++calls; });
    runner->InvokeRepeating("Often", 0.25f, 0.25f, [&] { ++calls; });
    // The object is gone after the first frame, while the earliest call is due in the fourth.
    Destroy(runner->gameObject());
    Step(10);
    EXPECT_EQ(calls, 0);
}

TEST_F(Routines, ADelayedCallMadeDuringOnDestroyNeverRuns) {
    auto calls = std::make_shared<int>(0);
    const auto invokeInOnDestroy = [calls](Recorder& r) {
        // With no delay the call would be due in the very next frame, when its component no longer
        // exists.
        r.On("OnDestroy", [&r, calls] { r.Invoke("Late", 0.0f, [calls] { ++*calls; }); });
    };
    Recorder& componentOnly = AddRecorder(Create("Other"), "C");
    invokeInOnDestroy(*runner);
    invokeInOnDestroy(componentOnly);
    Destroy(runner->gameObject());
    Destroy(componentOnly);

    Step(3);

    EXPECT_EQ(*calls, 0);
}

}  // namespace
}  // namespace engine
