/*
 * Checks that a delayed event request raises its hook after the asked amount of game time, and
 * that several requests run side by side. A subscriber stores the elapsed time at each raise, so
 * the tests can check both the count and the moment.
 */
#include <vector>

#include <gtest/gtest.h>

#include "engine/Core/Time.h"
#include "src/world/TimerEvent.h"
#include "tests/engine/Core/EngineFixture.h"

namespace {

using engine::test::EngineTest;

class TimerEventTest : public EngineTest {
protected:
    TimerEvent& MakeTimer() {
        TimerEvent& timer = Create("Timer").AddComponent<TimerEvent>();
        timer._timerEvent.Subscribe([this] { raisedAt.push_back(engine::Time::Elapsed()); });
        return timer;
    }
    // Runs frames until `seconds` of game time have passed.
    void StepSeconds(float seconds) { Step(static_cast<int>(seconds / engine::test::kFrame + 0.5f)); }

    std::vector<double> raisedAt;
};

TEST_F(TimerEventTest, TwoRequestsRaiseTheHookOnceEachAfterTheirDelays) {
    TimerEvent& timer = MakeTimer();
    timer.InvokeEvent(2.0f);
    timer.InvokeEvent(5.0f);
    EXPECT_TRUE(raisedAt.empty()) << "the request returns at once";

    StepSeconds(1.9f);
    EXPECT_TRUE(raisedAt.empty());
    StepSeconds(0.2f);
    ASSERT_EQ(raisedAt.size(), 1u);
    EXPECT_NEAR(raisedAt[0], 2.0, 0.05);
    // The total is now 5.1 s. The second delay counts from its own request; had it waited for the
    // first to finish, it would be due at 7 s.
    StepSeconds(3.0f);
    ASSERT_EQ(raisedAt.size(), 2u);
    EXPECT_NEAR(raisedAt[1], 5.0, 0.05);
}

TEST_F(TimerEventTest, APendingDelayStandsStillWhileTheGameIsStopped) {
    TimerEvent& timer = MakeTimer();
    timer.InvokeEvent(1.0f);
    engine::Time::SetTimeScale(0.0f);
    StepSeconds(3.0f);
    EXPECT_TRUE(raisedAt.empty());
    engine::Time::SetTimeScale(1.0f);
    // The request survives the stop and still raises once time runs again.
    StepSeconds(1.1f);
    EXPECT_EQ(raisedAt.size(), 1u);
}

}  // namespace
