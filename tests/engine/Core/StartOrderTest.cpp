#include <gtest/gtest.h>

#include "tests/engine/Core/EngineFixture.h"

namespace engine {
namespace {

using test::CallLog;
using test::EngineTest;

using StartOrder = EngineTest;

// A start step that switches objects on: the later-created ones start in the same pass, in
// creation order however they were switched on; the earlier-created one waits a frame.
TEST_F(StartOrder, ObjectsSwitchedOnByAStartStartInCreationOrder) {
    GameObject& early = Create("Early");
    early.SetActive(false);
    AddRecorder(early, "E");
    test::Recorder& starter = AddRecorder(Create("Starter"), "S");
    GameObject& later = Create("Later");
    later.SetActive(false);
    AddRecorder(later, "L1");
    GameObject& last = Create("Last");
    last.SetActive(false);
    AddRecorder(last, "L2");
    starter.On("Start", [&] {
        last.SetActive(true);
        later.SetActive(true);
        early.SetActive(true);
    });

    Step();
    EXPECT_EQ(Only(log, "Start"), (CallLog{"S.Start", "L1.Start", "L2.Start"}));
    Step();
    EXPECT_EQ(Only(log, "Start"), (CallLog{"S.Start", "L1.Start", "L2.Start", "E.Start"}));
}

// A type without its own per-frame steps is dropped from them, and one with them keeps them.
TEST_F(StartOrder, ComponentsWithoutPerFrameStepsDoNotKeepOthersFromTheirs) {
    GameObject& object = Create("Object");
    object.AddComponent<Component>();
    AddRecorder(object, "R");
    object.AddComponent<Component>();
    Step(3);
    EXPECT_EQ(Only(log, "Update"), (CallLog{"R.Update", "R.Update", "R.Update"}));
    EXPECT_EQ(Only(log, "LateUpdate"), (CallLog{"R.LateUpdate", "R.LateUpdate", "R.LateUpdate"}));
}

// Switched off before its first frame and on again later, a component still starts once.
TEST_F(StartOrder, AComponentSwitchedOffBeforeItsStartStartsOnceWhenBack) {
    GameObject& object = Create("Object");
    AddRecorder(object, "R");
    object.SetActive(false);
    Step(2);
    object.SetActive(true);
    object.SetActive(false);
    object.SetActive(true);
    Step(2);
    EXPECT_EQ(Only(log, "Start"), (CallLog{"R.Start"}));
}

// Off for a while and on again, a component is back in the per-frame steps at its place in
// creation order.
TEST_F(StartOrder, AComponentSwitchedOffForFramesGetsItsStepsBackInCreationOrder) {
    GameObject& first = Create("First");
    AddRecorder(first, "A");
    GameObject& second = Create("Second");
    AddRecorder(second, "B");
    Step();
    first.SetActive(false);
    Step(2);
    first.SetActive(true);
    TakeLog();
    Step();
    EXPECT_EQ(Only(log, "Update"), (CallLog{"A.Update", "B.Update"}));
    EXPECT_EQ(Only(log, "LateUpdate"), (CallLog{"A.LateUpdate", "B.LateUpdate"}));
}

// A per-frame step that switches started objects back on: the later-created one gets its step
// in the same pass, the earlier-created one from the next frame, as for starts.
TEST_F(StartOrder, ObjectsSwitchedOnByAnUpdateGetTheirStepsInCreationOrder) {
    GameObject& early = Create("Early");
    AddRecorder(early, "E");
    test::Recorder& switcher = AddRecorder(Create("Switcher"), "S");
    GameObject& later = Create("Later");
    AddRecorder(later, "L");
    Step();
    early.SetActive(false);
    later.SetActive(false);
    Step(2);
    bool once = true;
    switcher.On("Update", [&] {
        if (!once) return;
        once = false;
        later.SetActive(true);
        early.SetActive(true);
    });
    TakeLog();
    Step();
    EXPECT_EQ(Only(log, "Update"), (CallLog{"S.Update", "L.Update"}));
    EXPECT_EQ(Only(log, "LateUpdate"), (CallLog{"E.LateUpdate", "S.LateUpdate", "L.LateUpdate"}));
    TakeLog();
    Step();
    EXPECT_EQ(Only(log, "Update"), (CallLog{"E.Update", "S.Update", "L.Update"}));
}

// A component disabled and enabled again within one frame keeps its one step per frame.
TEST_F(StartOrder, AComponentToggledWithinAFrameIsCalledOncePerStep) {
    GameObject& object = Create("Object");
    test::Recorder& recorder = AddRecorder(object, "R");
    test::Recorder& toggler = AddRecorder(Create("Toggler"), "T");
    Step();
    toggler.On("Update", [&] {
        recorder.SetEnabled(false);
        recorder.SetEnabled(true);
        object.SetActive(false);
        object.SetActive(true);
    });
    TakeLog();
    Step(2);
    EXPECT_EQ(Only(log, "Update"), (CallLog{"R.Update", "T.Update", "R.Update", "T.Update"}));
    EXPECT_EQ(Only(log, "LateUpdate"), (CallLog{"R.LateUpdate", "T.LateUpdate", "R.LateUpdate", "T.LateUpdate"}));
}

}  // namespace
}  // namespace engine
