/*
 * Checks when destroyed objects and components really leave, and which last steps they get.
 * Destroy only marks its target: the frame runs to its end, then OnDisable and OnDestroy follow
 * and references to the target turn null. Recorders log the steps, and the last test lets the
 * engine itself be torn down to see that those steps can still use the scene.
 */
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Core/SceneApi.h"
#include "tests/engine/Core/EngineFixture.h"

namespace engine {
namespace {

using test::CallLog;
using test::EngineTest;
using test::Recorder;

using Destruction = EngineTest;

TEST_F(Destruction, DestroyWaitsForTheEndOfTheFrame) {
    Recorder& killer = AddRecorder(Create("Killer"), "K");
    Recorder& victim = AddRecorder(Create("Victim"), "V");
    // Does not keep the object alive. It compares equal to null once the object is gone, which the
    // plain reference above could not tell.
    const Ref<GameObject> victimObject(victim.gameObject());
    Step();
    // The killer was created first, so its Update runs before the victim's. V.Update in the log
    // therefore proves that the call did not take effect at once.
    killer.On("Update", [&] { Destroy(victim.gameObject()); });
    bool aliveInLateUpdate = false;
    killer.On("LateUpdate", [&] { aliveInLateUpdate = static_cast<bool>(victimObject); });
    TakeLog();

    Step();

    // The victim still gets its whole frame, then leaves.
    EXPECT_EQ(log, (CallLog{"K.Update", "V.Update", "K.LateUpdate", "V.LateUpdate", "V.OnDisable", "V.OnDestroy"}));
    EXPECT_TRUE(aliveInLateUpdate);
    EXPECT_EQ(victimObject, nullptr);
}

TEST_F(Destruction, DestroyRunsEveryDisableStepThenDestroyStepsChildrenBeforeParents) {
    GameObject& root = Create("Root");
    GameObject& left = Create("Left", &root);
    GameObject& leftLeaf = Create("LeftLeaf", &left);
    GameObject& right = Create("Right", &root);
    AddRecorder(root, "Root");
    AddRecorder(left, "Left");
    AddRecorder(leftLeaf, "LeftLeaf");
    AddRecorder(right, "Right");
    Step();
    TakeLog();

    Destroy(root);
    Step();

    const CallLog disables = Only(log, "OnDisable");
    const CallLog destroys = Only(log, "OnDestroy");
    // IndexOf gives -1 for a missing entry, which would count as early in the comparisons below,
    // so the counts are checked first.
    ASSERT_EQ(disables.size(), 4u);
    ASSERT_EQ(destroys.size(), 4u);
    // All sixteen pairs are compared: no OnDestroy may run anywhere in the tree until its last
    // OnDisable is done.
    for (const std::string& d : disables)
        for (const std::string& e : destroys) EXPECT_LT(IndexOf(log, d), IndexOf(log, e)) << d << " vs " << e;
    // Left and Right are not listed against each other, so the order between siblings is left
    // open.
    const std::vector<std::pair<std::string, std::string>> childBeforeParent = {
        {"LeftLeaf", "Left"}, {"Left", "Root"}, {"Right", "Root"}};
    for (const auto& [child, parent] : childBeforeParent)
        for (const char* step : {".OnDisable", ".OnDestroy"})
            EXPECT_LT(IndexOf(log, child + step), IndexOf(log, parent + step)) << child << step;
    EXPECT_EQ(scene().ObjectCount(), 0u);
}

TEST_F(Destruction, DestroyingOnlyAComponentKeepsItsObject) {
    GameObject& object = Create("Object");
    Recorder& doomed = AddRecorder(object, "Doomed");
    AddRecorder(object, "Kept");
    const Ref<Recorder> doomedRef(doomed);
    Step();
    TakeLog();

    Destroy(doomed);
    Step();

    // Still a full frame for the doomed component, then it leaves.
    EXPECT_EQ(log, (CallLog{"Doomed.Update", "Kept.Update", "Doomed.LateUpdate", "Kept.LateUpdate",
                            "Doomed.OnDisable", "Doomed.OnDestroy"}));
    // The object survives, so only the reference to the component turns null.
    EXPECT_EQ(doomedRef, nullptr);
    ASSERT_NE(object.GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(object.GetComponent<Recorder>()->name, "Kept");
    EXPECT_EQ(object.Components().size(), 1u);
}

TEST_F(Destruction, AComponentThatNeverWokeGetsNoDestroyStep) {
    GameObject& object = Create("Object");
    // Switched off before the component is added, so Awake never runs. OnDestroy is the
    // counterpart of Awake and is left out with it, but the object itself still goes away.
    object.SetActive(false);
    AddRecorder(object, "Sleeper");

    Destroy(object);
    Step();

    EXPECT_TRUE(log.empty());
    EXPECT_EQ(scene().ObjectCount(), 0u);
}

TEST_F(Destruction, AnInactiveButAwokenComponentGetsItsDestroyStepOnly) {
    GameObject& object = Create("Object");
    AddRecorder(object, "A");
    // Awake ran when the recorder was added, and OnDisable runs here. That leaves OnDestroy as the
    // only step still due.
    object.SetActive(false);
    TakeLog();

    Destroy(object);
    Step();

    EXPECT_EQ(log, (CallLog{"A.OnDestroy"}));
}

TEST_F(Destruction, DestroyingFromADestroyStepTakesEffectInTheSameFrame) {
    Recorder& first = AddRecorder(Create("First"), "First");
    Recorder& second = AddRecorder(Create("Second"), "Second");
    Recorder& third = AddRecorder(Create("Third"), "Third");
    const Ref<GameObject> secondRef(second.gameObject());
    const Ref<GameObject> thirdRef(third.gameObject());
    // A chain: each destroy step destroys the next object; the first also destroys itself again.
    first.On("OnDestroy", [&] {
        Destroy(first.gameObject());
        Destroy(second.gameObject());
    });
    // Passes the component, not its object, so the object "Third" outlives the frame and is the
    // one still counted at the end.
    second.On("OnDestroy", [&] { Destroy(third); });
    Step();
    TakeLog();

    Destroy(first.gameObject());
    Step();

    // One Step works off the whole chain, including requests made while it is destroying. The
    // first object's second request for itself adds no entry.
    EXPECT_EQ(Only(log, "OnDestroy"), (CallLog{"First.OnDestroy", "Second.OnDestroy", "Third.OnDestroy"}));
    EXPECT_EQ(secondRef, nullptr);
    EXPECT_TRUE(thirdRef) << "only the component was destroyed";
    EXPECT_EQ(scene().ObjectCount(), 1u);
}

TEST_F(Destruction, DestroyingTwiceInOneFrameRunsTheStepsOnce) {
    GameObject& object = Create("Object");
    Recorder& a = AddRecorder(object, "A");
    TakeLog();

    Destroy(object);
    Destroy(object);
    // The component is now due twice over, through its object and by itself, and must still get
    // one set of steps.
    Destroy(a);
    Step();

    EXPECT_EQ(Only(log, "OnDisable").size(), 1u);
    EXPECT_EQ(Only(log, "OnDestroy").size(), 1u);
}

TEST(EngineTearDown, DestroyStepsRunningAtTearDownCanStillUseTheScene) {
    // Declared outside the inner block, because the engine's destructor at the end of that block
    // still writes to it. The fixture is not used, since its engine would outlive the check below.
    CallLog log;
    {
        Engine engine;
        GameObject& a = engine.scene().CreateObject("A");
        engine.scene().CreateObject("B").tag = "Target";
        Recorder& recorder = a.AddComponent<Recorder>(log, "A");
        recorder.On("OnDestroy", [] {
            // FindWithTag takes no scene, so the engine's own must still be reachable while it is
            // being torn down. The result may be null if the target has already gone.
            if (GameObject* target = FindWithTag("Target")) Destroy(*target);
        });
        engine.Step(test::kFrame);
    }
    // The object "B" has no recorder, so destroying it from within the step adds nothing after
    // this entry.
    EXPECT_EQ(log.back(), "A.OnDestroy");
}

}  // namespace
}  // namespace engine
