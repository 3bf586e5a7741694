/*
 * Pins down when and in what order components receive their lifecycle steps: Awake and OnEnable on
 * creation or at the end of a construction scope, then Start, Update, routines and LateUpdate
 * within a frame. Recorders append each step to the shared log, and the tests compare it whole or
 * filtered by step. TakeLog is called where creation entries would otherwise mix with those of the
 * frame under test.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/Core/Prefab.h"
#include "engine/Core/Routine.h"
#include "engine/Core/SceneApi.h"
#include "tests/engine/Core/EngineFixture.h"

namespace engine {
namespace {

using test::CallLog;
using test::EngineTest;
using test::Recorder;

using Lifecycle = EngineTest;

TEST_F(Lifecycle, CreationAndEnableRunAtOnceOutsideAConstructionScope) {
    GameObject& object = Create("Object");
    AddRecorder(object, "A");
    EXPECT_EQ(log, (CallLog{"A.Awake", "A.OnEnable"}));

    AddRecorder(object, "B");
    EXPECT_EQ(log, (CallLog{"A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable"}));
}

TEST_F(Lifecycle, InsideAScopeCreationStepsWaitForTheOutermostScopeAndRunInCreationOrder) {
    {
        ConstructionScope outer(scene());
        GameObject& first = Create("First");
        AddRecorder(first, "A");
        {
            // Leaving this nested scope must not release B, because the outer scope is still open.
            ConstructionScope inner(scene());
            AddRecorder(Create("Second"), "B");
        }
        EXPECT_TRUE(log.empty()) << "an inner scope must not wake anything";
        AddRecorder(Create("Child", &first), "C");
        // D sits on the first object but is added after C on the child. It wakes last, which shows
        // that the order follows the creation of components and does not group them by object.
        AddRecorder(first, "D");
        EXPECT_TRUE(log.empty());
    }
    EXPECT_EQ(log, (CallLog{"A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable", "C.Awake", "C.OnEnable",
                            "D.Awake", "D.OnEnable"}));
}

// A template whose builder configures its components after adding them.
struct Turret : Recorder {
    using Recorder::Recorder;
    int range = 0;
    // Starts at -1 so that an Awake that never ran differs from one that ran too early and saw the
    // default range of 0.
    int rangeAtAwake = -1;
    glm::vec3 positionAtAwake{-1.0f};
    void Awake() override {
        rangeAtAwake = range;
        positionAtAwake = transform().Position();
        Recorder::Awake();
    }
};

TEST_F(Lifecycle, InstantiatingAPrefabWakesItsComponentsOnlyOnceTheTreeIsBuilt) {
    const Prefab<Turret> prefab([this](Transform* parent) -> Turret& {
        GameObject& root = scene().CreateObject("Turret", parent);
        Turret& turret = root.AddComponent<Turret>(log, "Turret");
        AddRecorder(Create("Barrel", &root), "Barrel");
        // Set after AddComponent on purpose: if Awake ran inside AddComponent, it would record 0
        // and not 12.
        turret.range = 12;
        log.push_back("built");
        return turret;
    });

    // The position is given here, not in the builder, and Awake must already see it. The
    // quaternion takes w first, so these values mean no rotation.
    Turret& turret = Instantiate(prefab, glm::vec3(1.0f, 2.0f, 3.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));

    EXPECT_EQ(log, (CallLog{"built", "Turret.Awake", "Turret.OnEnable", "Barrel.Awake", "Barrel.OnEnable"}));
    EXPECT_EQ(turret.rangeAtAwake, 12);
    EXPECT_EQ(turret.positionAtAwake, glm::vec3(1.0f, 2.0f, 3.0f));
}

TEST_F(Lifecycle, StartRunsOnceBeforeTheFirstUpdate) {
    AddRecorder(Create("Object"), "A");
    EXPECT_TRUE(Only(log, "Start").empty()) << "Start waits for the first frame";

    Step(3);

    EXPECT_EQ(log, (CallLog{"A.Awake", "A.OnEnable", "A.Start", "A.Update", "A.LateUpdate", "A.Update",
                            "A.LateUpdate", "A.Update", "A.LateUpdate"}));
}

TEST_F(Lifecycle, StartStaysOnceAcrossDisableAndEnable) {
    Recorder& a = AddRecorder(Create("Object"), "A");
    Step();
    // The component and then its object are switched off and on again after the first Start, so
    // either kind of enabling would reveal a second one.
    a.SetEnabled(false);
    a.SetEnabled(true);
    a.gameObject().SetActive(false);
    a.gameObject().SetActive(true);
    Step();

    EXPECT_EQ(Only(log, "Start").size(), 1u);
}

TEST_F(Lifecycle, OneFrameRunsStartsThenUpdatesThenRoutinesThenLateUpdatesInCreationOrder) {
    GameObject& first = Create("First");
    Recorder& a = AddRecorder(first, "A");
    AddRecorder(Create("Second"), "B");
    // Created last as a child of the first object: creation order wins over hierarchy.
    AddRecorder(Create("Child", &first), "C");
    // The lambda captures nothing and takes its owner as a parameter. Parameters are kept in the
    // coroutine frame, whereas captures would belong to the temporary lambda, which is gone before
    // the routine resumes.
    a.StartRoutine([](Recorder& owner) -> Routine {
        for (;;) {
            co_await NextFrame();
            owner.Note("routine");
        }
    }(a));
    TakeLog();

    Step();
    EXPECT_EQ(log, (CallLog{"A.Start", "B.Start", "C.Start", "A.Update", "B.Update", "C.Update", "A.routine",
                            "A.LateUpdate", "B.LateUpdate", "C.LateUpdate"}));
}

TEST_F(Lifecycle, AComponentCreatedDuringUpdateWakesAtOnceAndStartsNextFrame) {
    Recorder& a = AddRecorder(Create("Spawner"), "A");
    a.On("Update", [&] {
        // The hook removes itself, so later frames do not spawn another B.
        a.On("Update", nullptr);
        AddRecorder(Create("Spawned"), "B");
    });
    TakeLog();

    Step();
    // B has no Start or LateUpdate entry here although it was created before the LateUpdate pass;
    // a component that has not started gets no frame steps.
    EXPECT_EQ(log, (CallLog{"A.Start", "A.Update", "B.Awake", "B.OnEnable", "A.LateUpdate"}));

    TakeLog();
    Step();
    EXPECT_EQ(log, (CallLog{"B.Start", "A.Update", "B.Update", "A.LateUpdate", "B.LateUpdate"}));
}

TEST_F(Lifecycle, AComponentCreatedDuringStartStartsInTheSamePass) {
    Recorder& a = AddRecorder(Create("Spawner"), "A");
    // Unlike creation during Update, the start pass is still running, so it also picks up B, which
    // then takes part in the whole of this frame.
    a.On("Start", [&] { AddRecorder(Create("Spawned"), "B"); });
    TakeLog();

    Step();
    EXPECT_EQ(log, (CallLog{"A.Start", "B.Awake", "B.OnEnable", "B.Start", "A.Update", "B.Update", "A.LateUpdate",
                            "B.LateUpdate"}));
}

TEST_F(Lifecycle, ADisabledComponentGetsNoFrameStepsAndStartsWhenEnabled) {
    Recorder& a = AddRecorder(Create("Object"), "A");
    // Disabled before its first frame, so Start is still owed. It comes after the later OnEnable,
    // in the next frame.
    a.SetEnabled(false);
    TakeLog();

    Step(2);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(a.IsLive());

    a.SetEnabled(true);
    Step();
    EXPECT_EQ(log, (CallLog{"A.OnEnable", "A.Start", "A.Update", "A.LateUpdate"}));
}

}  // namespace
}  // namespace engine
