/*
 * Steps platforms frame by frame in a bare engine, without a player, and checks their position,
 * their current stop and whether they move or pause. A test sets speed, delay and stops before its
 * first step, since that step already chooses a target and may move or pause the platform. Faulty
 * stop lists are checked through captured warnings, which must appear once and not in every frame.
 * A last test turns a rotation platform under the same time scale and active switch.
 */
#include "src/world/Obstacles/MovingPlatform.h"

#include <memory>

#include <gtest/gtest.h>

#include "engine/Core/Engine.h"
#include "engine/Core/GameObject.h"
#include "tests/support/LogCapture.h"
#include "src/world/Obstacles/RotationPlatform.h"

namespace {

class MovingPlatformTest : public ::testing::Test {
protected:
    static constexpr float kStep = 1.0f / 60.0f;
    // The order of these members matters: the object is created in the engine's scene and the
    // platform on the object, so the engine must be initialised first and destroyed last.
    engine::Engine engine;
    engine::GameObject& object = engine.scene().CreateObject("Platform");
    MovingPlatform& platform = object.AddComponent<MovingPlatform>();

    // Appends a stop, so the order of calls is the order of visits. The returned transform lets a
    // test compare it with the current target or remove it.
    engine::Transform& Stop(glm::vec3 position) {
        engine::GameObject& stop = engine.scene().CreateObject("Stop");
        stop.transform().SetPosition(position);
        platform._waypoints.emplace_back(&stop.transform());
        return stop.transform();
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.Step(kStep);
    }
    glm::vec3 Position() const { return object.transform().Position(); }
};

TEST_F(MovingPlatformTest, StopsAreVisitedInListOrderWithAPauseAtEach) {
    platform._speed = 6.0f;
    platform._delay = 0.5f;
    Stop({3.0f, 0.0f, 0.0f});
    Stop({3.0f, 0.0f, 3.0f});
    Stop({0.0f, 0.0f, 3.0f});
    Step();
    EXPECT_EQ(platform.CurrentWaypointIndex(), 0);
    // Holds an index only when it differs from the one before, so pauses and travel frames add
    // nothing. A 3-unit leg at speed 6 plus its pause takes about 1 s, so 8 s are ample for five
    // entries.
    std::vector<int> order;
    for (int i = 0; i < 60 * 8; ++i) {
        Step();
        if (order.empty() || order.back() != platform.CurrentWaypointIndex()) order.push_back(platform.CurrentWaypointIndex());
    }
    ASSERT_GE(order.size(), 5u);
    // From the last stop straight back to the first.
    EXPECT_EQ((std::vector<int>(order.begin(), order.begin() + 5)), (std::vector<int>{0, 1, 2, 0, 1}));
}

TEST_F(MovingPlatformTest, AStepThatWouldOvershootLandsOnTheStopAndThePauseStartsThatFrame) {
    platform._speed = 100.0f;
    platform._delay = 1.0f;
    Stop({1.0f, 0.0f, 0.0f});
    Stop({-5.0f, 0.0f, 0.0f});
    // At speed 100 one frame covers about 1.67 units, more than the 1 unit to the stop, so the
    // move has to be cut off there.
    Step();
    EXPECT_EQ(Position(), glm::vec3(1.0f, 0.0f, 0.0f));
    EXPECT_FALSE(platform.IsMoving());
    // Half a second, which is only half of the pause.
    Step(30);
    EXPECT_EQ(Position(), glm::vec3(1.0f, 0.0f, 0.0f));
}

TEST_F(MovingPlatformTest, APlatformStartingAtItsFirstStopPausesOnItsFirstFrame) {
    platform._speed = 1.0f;
    platform._delay = 1.0f;
    // The stop is 0.05 away, about three frames of travel at speed 1, yet the first frame counts
    // it as reached: arrival has a tolerance.
    Stop({0.05f, 0.0f, 0.0f});
    Stop({5.0f, 0.0f, 0.0f});
    Step();
    EXPECT_FALSE(platform.IsMoving());
}

TEST_F(MovingPlatformTest, WithOneStopItPausesAgainAndAgainInPlace) {
    platform._speed = 5.0f;
    platform._delay = 0.2f;
    Stop({2.0f, 0.0f, 0.0f});
    Step(60 * 3);
    EXPECT_EQ(Position(), glm::vec3(2.0f, 0.0f, 0.0f));
    EXPECT_EQ(platform.CurrentWaypointIndex(), 0);
}

TEST_F(MovingPlatformTest, WithSpeedZeroItNeverMoves) {
    platform._speed = 0.0f;
    Stop({2.0f, 0.0f, 0.0f});
    Step(60);
    EXPECT_EQ(Position(), glm::vec3(0.0f));
    // Moving here means not pausing: a platform that never arrives never begins a pause, even when
    // its speed is zero.
    EXPECT_TRUE(platform.IsMoving());
}

TEST_F(MovingPlatformTest, AnInactivePlatformStandsButStillAimsAtItsFirstStop) {
    platform._active = false;
    platform._speed = 5.0f;
    engine::Transform& first = Stop({2.0f, 0.0f, 0.0f});
    Step(60);
    EXPECT_EQ(Position(), glm::vec3(0.0f));
    // The active switch holds back the motion only; the target is still chosen.
    EXPECT_EQ(platform.CurrentWaypoint(), &first);
}

TEST_F(MovingPlatformTest, PlatformsAndPausesStandStillAtTimeScaleZero) {
    platform._speed = 2.0f;
    platform._delay = 0.5f;
    Stop({0.0f, 0.0f, 0.0f});
    Stop({5.0f, 0.0f, 0.0f});
    Step();
    ASSERT_FALSE(platform.IsMoving());
    engine.time().timeScale = 0.0f;
    // Two seconds of frames, four times the delay, must not use up the pause. Once time runs
    // again, the pause takes up to 0.5 s of the next second, and the rest at speed 2 gives about 1
    // unit.
    Step(120);
    EXPECT_FALSE(platform.IsMoving());
    engine.time().timeScale = 1.0f;
    Step(60);
    EXPECT_GT(Position().x, 0.5f);
}

TEST_F(MovingPlatformTest, AnEmptyWaypointListStandsStillWithOneWarning) {
    platform._speed = 5.0f;
    engine::LogCapture log;
    Step(30);
    EXPECT_EQ(Position(), glm::vec3(0.0f));
    int warnings = 0;
    for (const auto& record : log.Records()) warnings += record.level == engine::LogLevel::Warning;
    EXPECT_EQ(warnings, 1);
}

TEST_F(MovingPlatformTest, ARemovedWaypointMakesThePlatformStandWithOneWarning) {
    platform._speed = 1.0f;
    platform._delay = 0.1f;
    engine::Transform& first = Stop({1.0f, 0.0f, 0.0f});
    Stop({5.0f, 0.0f, 0.0f});
    // After 10 frames the platform has gone about 0.17 of the 1 unit to the first stop, so the
    // stop removed next is the one it is heading for.
    Step(10);
    engine.scene().Destroy(first.gameObject());
    engine::LogCapture log;
    Step();
    // Taken after the first frame without the stop, so the check covers standing still from then
    // on.
    const glm::vec3 there = Position();
    Step(60);
    EXPECT_EQ(Position(), there);
    int warnings = 0;
    for (const auto& record : log.Records()) warnings += record.level == engine::LogLevel::Warning;
    EXPECT_EQ(warnings, 1);
}

TEST(RotationPlatformTest, TurnsAboutItsOwnVerticalAxisOnScaledTime) {
    engine::Engine engine;
    engine::GameObject& object = engine.scene().CreateObject("Carousel");
    object.transform().SetEulerAngles({0.0f, 10.0f, 0.0f});
    auto& platform = object.AddComponent<RotationPlatform>();
    platform._rotationSpeed = 30.0f;
    // One second at 30 degrees per second takes the yaw from 10 to 40.
    for (int i = 0; i < 60; ++i) engine.Step(1.0f / 60.0f);
    EXPECT_NEAR(object.transform().EulerAngles().y, 40.0f, 0.05f);
    engine.time().timeScale = 0.0f;
    for (int i = 0; i < 60; ++i) engine.Step(1.0f / 60.0f);
    EXPECT_NEAR(object.transform().EulerAngles().y, 40.0f, 0.05f);
    // Switched off before time runs again, so that the unchanged yaw in this last part is owed to
    // the switch alone.
    platform._active = false;
    engine.time().timeScale = 1.0f;
    for (int i = 0; i < 60; ++i) engine.Step(1.0f / 60.0f);
    EXPECT_NEAR(object.transform().EulerAngles().y, 40.0f, 0.05f);
}

}  // namespace
