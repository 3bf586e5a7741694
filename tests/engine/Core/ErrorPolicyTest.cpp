/*
 * Checks that an exception thrown by a component step, an event listener or a delayed call is
 * caught at that call, logged as an error, and does not keep the next one from running. The
 * fixture puts recorders A and B on one object; both write "name.step" entries to the inherited
 * log, while the LogCapture member collects the log records that the assertions search. Tests that
 * compare the whole log clear it first, because setup has already written Awake and OnEnable
 * entries.
 */
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "engine/Core/ErrorPolicy.h"
#include "engine/Core/Event.h"
#include "tests/support/LogCapture.h"
#include "tests/engine/Core/EngineFixture.h"

namespace engine {
namespace {

using test::CallLog;
using test::EngineTest;
using test::Recorder;

// Two recorders side by side under a parent; the first may throw.
class ErrorPolicyTest : public EngineTest {
protected:
    void SetUp() override {
        // The names matter: the expected messages hold the path "World/Thrower", built from parent
        // and child.
        GameObject& world = Create("World");
        object = &Create("Thrower", &world);
        first = &AddRecorder(*object, "A");
        second = &AddRecorder(*object, "B");
    }

    int ErrorCount() const {
        int count = 0;
        // The comparison adds 1 for an error record and 0 for any other level.
        for (const LogRecord& record : capture.Records()) count += record.level == LogLevel::Error;
        return count;
    }

    LogCapture capture;
    GameObject* object = nullptr;
    Recorder* first = nullptr;
    Recorder* second = nullptr;
};

TEST_F(ErrorPolicyTest, AThrowingUpdateIsLoggedOnceWithItsObjectAndTypeAndTheNextComponentStillRuns) {
    first->On("Update", [] { throw std::runtime_error("no target"); });
    log.clear();
    Step();
    // A.Update is listed although it throws, so the entry is written before the hook runs.
    // A.LateUpdate follows, so a throw does not switch the component off.
    EXPECT_EQ(log, (CallLog{"A.Start", "B.Start", "A.Update", "B.Update", "A.LateUpdate", "B.LateUpdate"}));
    EXPECT_TRUE(capture.Contains(LogLevel::Error,
                                 "Update of engine::test::Recorder on \"World/Thrower\" failed: no target"));

    // It fails again every frame; the frame goes on, the log is told only the first time.
    log.clear();
    // Together with the first Step() the hook has now thrown four times, yet a single error is
    // expected. B.Update counts three because the log was cleared in between.
    Step(3);
    EXPECT_EQ(std::count(log.begin(), log.end(), "B.Update"), 3);
    EXPECT_EQ(ErrorCount(), 1);
}

class ErrorPolicyStepTest : public ErrorPolicyTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(ErrorPolicyStepTest, AThrowingStepIsCaughtThereAndTheNextComponentsStepRuns) {
    const std::string step = GetParam();
    GameObject& late = Create("Late", object);
    // The object is inactive while the recorders are added, which holds back Awake and OnEnable
    // until the throwing hook is in place. On an active object both would run inside AddRecorder,
    // before there is a hook to throw.
    late.SetActive(false);
    Recorder& thrower = AddRecorder(late, "C");
    Recorder& next = AddRecorder(late, "D");
    (void)next;
    thrower.On(step, [] { throw std::logic_error("broken"); });
    // From here one pass reaches each parameter value: activation gives Awake and OnEnable, the
    // frame gives Start, Update and LateUpdate, deactivation gives OnDisable and destruction gives
    // OnDestroy.
    late.SetActive(true);
    Step();
    late.SetActive(false);
    scene().DestroyImmediate(late);

    EXPECT_NE(std::find(log.begin(), log.end(), "D." + step), log.end()) << "the next component's " << step;
    EXPECT_TRUE(capture.Contains(LogLevel::Error,
                                 step + " of engine::test::Recorder on \"World/Thrower/Late\" failed: broken"));
    EXPECT_EQ(ErrorCount(), 1);
}

INSTANTIATE_TEST_SUITE_P(Steps, ErrorPolicyStepTest,
                         ::testing::Values("Awake", "OnEnable", "Start", "Update", "LateUpdate", "OnDisable",
                                           "OnDestroy"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

// A listener bound to a component, for the event test.
struct Listener : Recorder {
    using Recorder::Recorder;
    void Hear() {
        // Noted before the throw, so the log proves that the listener was called.
        Note("Hear");
        throw std::runtime_error("deaf");
    }
};

TEST_F(ErrorPolicyTest, AThrowingListenerIsLoggedWithItsComponentAndTheNextListenerIsCalled) {
    Listener& listener = object->AddComponent<Listener>(log, "L");
    Event<> event;
    event.Subscribe(&listener, &Listener::Hear);
    event.Subscribe([&] { log.push_back("next"); });
    // A free lambda has no component, so its message carries neither type nor path.
    event.Subscribe([] { throw std::runtime_error("free"); });
    log.clear();
    event.Raise();
    EXPECT_EQ(log, (CallLog{"L.Hear", "next"}));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "event listener of engine::(anonymous namespace)::Listener on "
                                                  "\"World/Thrower\" failed: deaf"));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "event listener failed: free"));
}

TEST_F(ErrorPolicyTest, AThrowingDelayedCallIsLoggedAndTheNextDelayedCallRuns) {
    first->Invoke("boom", 0.0f, [] { throw std::runtime_error("late"); });
    second->Invoke("fine", 0.0f, [&] { log.push_back("fine"); });
    // A call with zero delay still waits for a frame, so frames must run before the log is
    // checked.
    Step(2);
    EXPECT_NE(std::find(log.begin(), log.end(), "fine"), log.end());
    EXPECT_TRUE(capture.Contains(LogLevel::Error,
                                 "delayed call of engine::test::Recorder on \"World/Thrower\" failed: late"));
}

}  // namespace
}  // namespace engine
