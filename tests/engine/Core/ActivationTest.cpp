/*
 * Pins down which lifecycle steps follow when components are enabled or disabled, objects are
 * switched on or off, and objects move in the hierarchy. A component runs only while its own flag
 * and those of its object and all ancestors are on, and a step is due only when that combined
 * state changes. Each test attaches recorders, empties the log of setup steps, makes its switches
 * and compares the log, including its order.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/engine/Core/EngineFixture.h"

namespace engine {
namespace {

using test::CallLog;
using test::EngineTest;
using test::Recorder;

using Activation = EngineTest;

// A sequence of switches on an awake, live component and the steps it must cause.
struct SwitchCase {
    // Becomes part of the generated test name, so it has to be unique in the list and made of
    // letters and digits.
    const char* name;
    // Receives the object and its recorder "A" after their first frame, with the log already
    // emptied.
    std::function<void(GameObject&, Recorder&)> switches;
    CallLog expected;
};

class ActivationSwitches : public EngineTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(ActivationSwitches, EachRealTransitionGivesExactlyOneStep) {
    GameObject& object = Create("Object");
    Recorder& a = AddRecorder(object, "A");
    // One full frame gets Awake, OnEnable and Start out of the way; clearing the log then leaves
    // just what the switches cause.
    Step();
    TakeLog();

    GetParam().switches(object, a);

    EXPECT_EQ(log, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Transitions, ActivationSwitches,
    ::testing::Values(
        SwitchCase{"DisableComponent", [](GameObject&, Recorder& a) { a.SetEnabled(false); }, {"A.OnDisable"}},
        SwitchCase{"DisableComponentTwice",
                   [](GameObject&, Recorder& a) {
                       a.SetEnabled(false);
                       // The component is already disabled, so the repeated call must add no
                       // entry.
                       a.SetEnabled(false);
                   },
                   {"A.OnDisable"}},
        SwitchCase{"EnableAnEnabledComponent", [](GameObject&, Recorder& a) { a.SetEnabled(true); }, {}},
        SwitchCase{"DisableThenEnableComponent",
                   [](GameObject&, Recorder& a) {
                       a.SetEnabled(false);
                       a.SetEnabled(true);
                   },
                   {"A.OnDisable", "A.OnEnable"}},
        SwitchCase{"DeactivateObject", [](GameObject& o, Recorder&) { o.SetActive(false); }, {"A.OnDisable"}},
        SwitchCase{"DeactivateThenActivateObject",
                   [](GameObject& o, Recorder&) {
                       o.SetActive(false);
                       o.SetActive(true);
                   },
                   {"A.OnDisable", "A.OnEnable"}},
        SwitchCase{"DisableComponentOfInactiveObject",
                   [](GameObject& o, Recorder& a) {
                       o.SetActive(false);
                       // Switching the object off has already brought OnDisable; clearing the
                       // component's own flag now changes nothing that runs.
                       a.SetEnabled(false);
                   },
                   {"A.OnDisable"}},
        SwitchCase{"ActivateObjectWithDisabledComponent",
                   [](GameObject& o, Recorder& a) {
                       // With its own flag off first, the component sleeps through both object
                       // switches, and the single OnDisable comes from this call.
                       a.SetEnabled(false);
                       o.SetActive(false);
                       o.SetActive(true);
                   },
                   {"A.OnDisable"}},
        SwitchCase{"EnableComponentOfInactiveObjectThenActivate",
                   [](GameObject& o, Recorder& a) {
                       o.SetActive(false);
                       // Both flag changes happen while the object is off and stay silent.
                       // OnEnable comes from the final SetActive, which finds the flag on again.
                       a.SetEnabled(false);
                       a.SetEnabled(true);
                       o.SetActive(true);
                   },
                   {"A.OnDisable", "A.OnEnable"}}),
    [](const ::testing::TestParamInfo<SwitchCase>& info) { return std::string(info.param.name); });

TEST_F(Activation, SwitchingAParentOffDisablesChildrenFirstAndOnEnablesTheParentFirst) {
    GameObject& parent = Create("Parent");
    GameObject& child = Create("Child", &parent);
    GameObject& grandchild = Create("Grandchild", &child);
    AddRecorder(parent, "P");
    AddRecorder(child, "C");
    AddRecorder(grandchild, "G");
    // No frame is needed before this: adding a component to an active object runs Awake and
    // OnEnable at once.
    TakeLog();

    // Going down, a child hears OnDisable while its parent is still enabled; coming up, the parent
    // is enabled before its children. Code in either step of a child can therefore rely on the
    // parent.
    parent.SetActive(false);
    EXPECT_EQ(log, (CallLog{"G.OnDisable", "C.OnDisable", "P.OnDisable"}));
    EXPECT_FALSE(grandchild.ActiveInHierarchy());
    // The own flag is untouched by the parent's switch, which is how the object knows to come back
    // later.
    EXPECT_TRUE(grandchild.ActiveSelf());

    TakeLog();
    parent.SetActive(true);
    EXPECT_EQ(log, (CallLog{"P.OnEnable", "C.OnEnable", "G.OnEnable"}));
    EXPECT_TRUE(grandchild.ActiveInHierarchy());
}

TEST_F(Activation, AChildSwitchedOffItselfStaysAsleepWhenItsParentTurnsOn) {
    GameObject& parent = Create("Parent");
    GameObject& child = Create("Child", &parent);
    AddRecorder(parent, "P");
    AddRecorder(child, "C");
    // Switched off by its own flag before the parent, so the parent's return cannot bring it back.
    child.SetActive(false);
    parent.SetActive(false);
    TakeLog();

    parent.SetActive(true);
    EXPECT_EQ(log, (CallLog{"P.OnEnable"}));
    EXPECT_FALSE(child.ActiveInHierarchy());

    TakeLog();
    Step();
    EXPECT_EQ(Only(log, "Update"), (CallLog{"P.Update"}));
}

TEST_F(Activation, ComponentsOfAnInactiveObjectWakeOnlyWhenItIsActivated) {
    GameObject& object = Create("Object");
    object.SetActive(false);
    AddRecorder(object, "On");
    Recorder& off = AddRecorder(object, "Off");
    off.SetEnabled(false);
    // Under an inactive parent a new object is inactive in the hierarchy as well.
    AddRecorder(Create("Child", &object), "Child");
    // Frames alone must not wake anything below an inactive object.
    Step(2);
    EXPECT_TRUE(log.empty());

    object.SetActive(true);
    // Awake even for the disabled component; OnEnable only for enabled ones.
    EXPECT_EQ(log, (CallLog{"On.Awake", "On.OnEnable", "Off.Awake", "Child.Awake", "Child.OnEnable"}));

    TakeLog();
    Step();
    // Start waits for the first frame after waking and skips the component that is still disabled.
    EXPECT_EQ(Only(log, "Start"), (CallLog{"On.Start", "Child.Start"}));

    TakeLog();
    off.SetEnabled(true);
    Step();
    // OnEnable comes directly from SetEnabled. The late Start runs in the next frame before the
    // Update of any component, and from then on it takes its place in the order in which the
    // components were added.
    EXPECT_EQ(log, (CallLog{"Off.OnEnable", "Off.Start", "On.Update", "Off.Update", "Child.Update",
                            "On.LateUpdate", "Off.LateUpdate", "Child.LateUpdate"}));
}

TEST_F(Activation, ReparentingUnderAnInactiveParentDisablesAndBackOutEnables) {
    GameObject& hidden = Create("Hidden");
    hidden.SetActive(false);
    GameObject& object = Create("Object");
    GameObject& child = Create("Child", &object);
    AddRecorder(object, "O");
    AddRecorder(child, "C");
    TakeLog();

    // The steps run inside SetParent itself, without a frame, and in the same order as for
    // SetActive: children first when going off, parents first when coming on.
    object.transform().SetParent(&hidden.transform());
    EXPECT_EQ(log, (CallLog{"C.OnDisable", "O.OnDisable"}));
    EXPECT_FALSE(object.ActiveInHierarchy());
    EXPECT_TRUE(object.ActiveSelf());

    TakeLog();
    object.transform().SetParent(nullptr);
    EXPECT_EQ(log, (CallLog{"O.OnEnable", "C.OnEnable"}));
}

TEST_F(Activation, ReparentingANeverAwokenObjectUnderAnActiveParentWakesIt) {
    GameObject& hidden = Create("Hidden");
    hidden.SetActive(false);
    GameObject& object = Create("Object", &hidden);
    AddRecorder(object, "O");
    EXPECT_TRUE(log.empty());

    // The new parent has no recorder and so logs nothing. This is the object's first time active,
    // so Awake precedes OnEnable; Start is absent because no frame has run.
    object.transform().SetParent(&Create("Shown").transform());
    EXPECT_EQ(log, (CallLog{"O.Awake", "O.OnEnable"}));
}

}  // namespace
}  // namespace engine
