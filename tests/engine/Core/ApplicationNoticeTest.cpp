/*
 * Follows quit, focus and background notices on their way to the components. The first tests call
 * the engine's Notify methods directly, one runs the whole main loop, and the last group queues
 * SDL events that an SdlEventPump turns into notices or a quit request during a step. Quit is told
 * once, while focus and pause are told only when their state changes.
 */
#include <atomic>
#include <memory>

#include <gtest/gtest.h>

#include "engine/Core/MainLoop.h"
#include "tests/support/SdlAppTestEvents.h"
#include "engine/Platform/Sdl/SdlEventPump.h"
#include "engine/Platform/Sdl/SdlRuntime.h"
#include "tests/engine/Core/EngineFixture.h"

namespace engine::test {
namespace {

using SdlAppTestEvents::AppEvent;
using SdlAppTestEvents::Push;

using ApplicationNoticeTest = EngineTest;

TEST_F(ApplicationNoticeTest, QuitReachesEveryLiveComponentOnce) {
    GameObject& a = Create("A");
    AddRecorder(a, "a");
    // Of the three recorders only "a" is both enabled and on an active object, so the other two
    // must stay silent.
    GameObject& off = Create("Off");
    AddRecorder(off, "off");
    off.SetActive(false);
    Recorder& disabled = AddRecorder(Create("B"), "disabled");
    disabled.SetEnabled(false);
    Step();
    TakeLog();

    engine.NotifyQuit();
    engine.NotifyQuit();

    EXPECT_EQ(TakeLog(), (CallLog{"a.OnApplicationQuit"}));
}

TEST_F(ApplicationNoticeTest, FocusAndBackgroundAreToldOnlyWhenTheyChange) {
    AddRecorder(Create("A"), "a");
    Step();
    TakeLog();

    engine.NotifyFocus(true);  // it already has the focus
    engine.NotifyFocus(false);
    engine.NotifyFocus(false);
    // Focus and pause are tracked apart: the pause comes and goes here while the focus is still
    // lost.
    engine.NotifyPause(true);
    engine.NotifyPause(true);
    engine.NotifyPause(false);
    engine.NotifyFocus(true);

    EXPECT_EQ(TakeLog(), (CallLog{"a.OnApplicationFocus(false)", "a.OnApplicationPause(true)",
                                  "a.OnApplicationPause(false)", "a.OnApplicationFocus(true)"}));
}

TEST_F(ApplicationNoticeTest, AFailingComponentDoesNotKeepTheOthersFromHearingTheQuit) {
    // The recorder logs the step before it runs the action, so the call shows up although it
    // throws. The engine has to catch the exception, because one leaving NotifyQuit would fail
    // this test.
    AddRecorder(Create("A"), "a").On("OnApplicationQuit", [] { throw std::runtime_error("disk on fire"); });
    AddRecorder(Create("B"), "b");
    Step();
    TakeLog();

    engine.NotifyQuit();

    EXPECT_EQ(TakeLog(), (CallLog{"a.OnApplicationQuit", "b.OnApplicationQuit"}));
}

TEST_F(ApplicationNoticeTest, TheMainLoopEndsWithTheQuitNotice) {
    // A frame count of -1 sets no limit, so those loops end by the request or the flag. A quit
    // asked for in Update lets that frame finish, giving one update; a flag set before the loop
    // starts gives none, yet the quit notice is still sent.
    const struct {
        const char* name;
        long frames;
        bool quitInFrame;
        bool stop;
        int updates;
    } cases[] = {
        {"after its frames", 3, false, false, 3},
        {"after a quit request", -1, true, false, 1},
        {"after a stop from outside", -1, false, true, 0},
    };
    for (const auto& c : cases) {
        CallLog calls;  // outlives the engine, whose tear-down still logs
        Engine run;
        Recorder& recorder = run.scene().CreateObject("A").AddComponent<Recorder>(calls, "a");
        if (c.quitInFrame) recorder.On("Update", [&run] { run.Quit(); });
        std::atomic<bool> stop{c.stop};
        MainLoopSettings settings;
        settings.frames = c.frames;
        settings.fixedStep = true;
        // The loop reads the flag through this pointer, so the flag has to live until RunMainLoop
        // returns.
        settings.stop = &stop;

        RunMainLoop(run, settings);

        EXPECT_EQ(static_cast<int>(Only(calls, "Update").size()), c.updates) << c.name;
        // Calling back() on an empty log would be undefined, so an empty one ends the test first.
        ASSERT_FALSE(calls.empty()) << c.name;
        // The engine is still alive here, so its tear-down steps have not been logged yet and the
        // notice is really the last entry.
        EXPECT_EQ(calls.back(), "a.OnApplicationQuit") << c.name;
    }
}

// The platform's own events become the engine's notices.
class PumpNoticeTest : public EngineTest {
protected:
    void SetUp() override {
        // SDL has to be running before its queue can be used. The flush then drops events left
        // over from start-up or an earlier test, which would otherwise show up as extra notices in
        // the first step.
        runtime = std::make_unique<SdlRuntime>();
        SdlAppTestEvents::Flush();
        engine.AddSystem(std::make_unique<SdlEventPump>());
        AddRecorder(Create("A"), "a");
        Step();
        TakeLog();
    }
    void TearDown() override { runtime.reset(); }

    std::unique_ptr<SdlRuntime> runtime;
};

TEST_F(PumpNoticeTest, FocusLossAndTheBackgroundAreToldToTheComponents) {
    // All four events wait in the queue and are handled in a single step, in the order they were
    // pushed.
    Push(AppEvent::FocusLost);
    Push(AppEvent::EnteredBackground);
    Push(AppEvent::EnteredForeground);
    Push(AppEvent::FocusGained);
    Step();

    const CallLog calls = TakeLog();
    // The same step also logs Update and LateUpdate, after the notices, so only the first four
    // entries are compared. The minimum keeps the range valid when fewer were logged.
    const CallLog notices(calls.begin(), calls.begin() + std::min<std::size_t>(calls.size(), 4));
    EXPECT_EQ(notices, (CallLog{"a.OnApplicationFocus(false)", "a.OnApplicationPause(true)",
                                "a.OnApplicationPause(false)", "a.OnApplicationFocus(true)"}));
    EXPECT_FALSE(engine.QuitRequested());
}

TEST_F(PumpNoticeTest, MinimisingIsGoingToTheBackground) {
    Push(AppEvent::Minimized);
    Step();
    Push(AppEvent::Restored);
    Step();

    const CallLog calls = TakeLog();
    EXPECT_EQ(Only(calls, "OnApplicationPause(true)").size(), 1u);
    EXPECT_EQ(Only(calls, "OnApplicationPause(false)").size(), 1u);
}

TEST_F(PumpNoticeTest, ClosingTheWindowOrAQuitRequestStopsTheLoop) {
    for (const AppEvent event : {AppEvent::Quit, AppEvent::WindowClosed, AppEvent::Terminating}) {
        // Each event gets a new engine, so a request left by the one before cannot make the check
        // pass. The fixture's own pump takes none of these events, since its engine is not stepped
        // here.
        Engine run;
        run.AddSystem(std::make_unique<SdlEventPump>());
        Push(event);
        run.Step(kFrame);
        EXPECT_TRUE(run.QuitRequested()) << static_cast<int>(event);
    }
}

}  // namespace
}  // namespace engine::test
