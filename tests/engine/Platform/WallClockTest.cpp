/*
 * Checks that a WallClock can be frozen, shifted by an offset in seconds and read in local time.
 * Tests with exact times freeze the clock first; the one on a running clock has to allow a second
 * of drift.
 */
#include "engine/Platform/WallClock.h"

#include <cstdlib>
#include <ctime>
#include <string>

#include <gtest/gtest.h>

#include "engine/Core/Engine.h"

namespace engine {
namespace {

constexpr std::int64_t Day = 86400;

TEST(WallClock, NowIsAValidRecentTime) {
    const WallClock clock;
    const DateTime now = clock.UtcNow();
    EXPECT_TRUE(now.IsValid());
    EXPECT_GE(now.year, 2024);
    EXPECT_TRUE(clock.LocalNow().IsValid());
}

TEST(WallClock, AnOffsetMovesNowWithoutWaiting) {
    WallClock clock;
    clock.Freeze(DateTime{2026, 12, 27, 15, 4, 5});
    EXPECT_EQ(clock.UtcNow(), (DateTime{2026, 12, 27, 15, 4, 5}));

    clock.Advance(Day);
    EXPECT_EQ(clock.UtcNow(), (DateTime{2026, 12, 28, 15, 4, 5}));
    // Advance adds to the offset: one day forward, then two days and a second back, leaves -86401.
    clock.Advance(-2 * Day - 1);
    EXPECT_EQ(clock.UtcNow(), (DateTime{2026, 12, 26, 15, 4, 4}));
    EXPECT_EQ(clock.Offset(), -Day - 1);

    // SetOffset replaces the offset, which brings back the frozen time itself.
    clock.SetOffset(0);
    EXPECT_EQ(clock.UtcNow(), (DateTime{2026, 12, 27, 15, 4, 5}));
}

TEST(WallClock, ARunningClockFollowsTheSystemClockPlusTheOffset) {
    WallClock clock;
    clock.SetOffset(Day);
    const std::int64_t moved = clock.UtcNow().ToSeconds();
    const std::int64_t system = WallClock().UtcNow().ToSeconds();
    // The two reads may straddle a second.
    EXPECT_GE(moved - system, Day - 1);
    EXPECT_LE(moved - system, Day + 1);
}

TEST(WallClock, LocalTimeIsUtcShiftedByTheZone) {
    const char* saved = std::getenv("TZ");
    // Copied before setenv can overwrite it; afterwards `saved` only tells whether TZ was set.
    const std::string previous = saved ? saved : "";
    ::setenv("TZ", "UTC-3", 1);  // POSIX sign: three hours east of UTC
    ::tzset();
    WallClock clock;
    // Three hours on from 22:30 passes midnight, so the date has to change too.
    clock.Freeze(DateTime{2026, 12, 27, 22, 30, 0});
    EXPECT_EQ(clock.LocalNow(), (DateTime{2026, 12, 28, 1, 30, 0}));
    if (saved)
        ::setenv("TZ", previous.c_str(), 1);
    else
        ::unsetenv("TZ");
    ::tzset();
}

// The offset belongs to each engine's own clock, so the first engine's day does not carry over.
TEST(WallClock, EachEngineStartsWithTheRealClock) {
    {
        Engine first;
        first.wallClock().Advance(Day);
    }
    Engine second;
    EXPECT_EQ(second.wallClock().Offset(), 0);
}

}  // namespace
}  // namespace engine
