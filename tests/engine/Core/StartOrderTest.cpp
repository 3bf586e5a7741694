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

}  // namespace
}  // namespace engine
