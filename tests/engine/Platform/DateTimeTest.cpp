/*
 * Checks DateTime's conversion to and from seconds, its calendar rules and its comparisons.
 * Seconds are counted from midnight on 1 January of year 1, and the two conversions must undo each
 * other.
 */
#include "engine/Platform/DateTime.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(DateTime, CountsSecondsFromTheFirstDayOfYearOne) {
    struct Case {
        DateTime time;
        std::int64_t seconds;
    };
    // Year 1 is not a leap year, so year 2 starts after 365 days, at 31536000 seconds.
    const Case cases[] = {
        {{1, 1, 1, 0, 0, 0}, 0},
        {{1, 1, 1, 0, 0, 1}, 1},
        {{1, 1, 2, 0, 0, 0}, 86400},
        {{2, 1, 1, 0, 0, 0}, 365LL * 86400},
        {{1970, 1, 1, 0, 0, 0}, 62135596800LL},  // the Unix epoch
        {{2000, 3, 1, 0, 0, 0}, 63087465600LL},  // right after a 400-year leap day
        {{2026, 12, 27, 15, 4, 5}, 63933980645LL},
        {{9999, 12, 31, 23, 59, 59}, 315537897599LL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(c.seconds, c.time.ToSeconds());
        EXPECT_EQ(c.time, DateTime::FromSeconds(c.seconds));
    }
}

TEST(DateTime, RoundTripsThroughSecondsAcrossLeapYearsAndCenturies) {
    // Walk day by day over 1896..2104 at a moving time of day: every date must come back
    // and follow the previous one by exactly one day.
    const std::int64_t start = DateTime{1896, 1, 1}.ToSeconds();
    // Starts at 31 December 1895, so the first pass through the loop already has a day before it
    // to compare with.
    DateTime previous = DateTime::FromSeconds(start - 86400);
    // 76000 days are a little over 208 years. They include 1900, which has no leap day, and 2000,
    // which has one.
    for (std::int64_t day = 0; day < 76000; ++day) {
        // The last term stays below one day, so it changes the time but never the date. On day 24
        // it wraps round to 168 seconds, 0:02:48.
        const std::int64_t seconds = start + day * 86400 + (day * 3607) % 86400;
        const DateTime time = DateTime::FromSeconds(seconds);
        ASSERT_TRUE(time.IsValid()) << seconds;
        ASSERT_EQ(seconds, time.ToSeconds());
        ASSERT_LT(previous, time);
        // The first of a month must follow the last day of the month before, which also checks
        // DaysInMonth.
        if (time.day == 1) {
            ASSERT_EQ(DateTime::DaysInMonth(previous.year, previous.month), previous.day);
        } else {
            ASSERT_EQ(previous.day + 1, time.day);
        }
        previous = time;
    }
}

TEST(DateTime, AcceptsOnlyRealCalendarDates) {
    struct Case {
        DateTime time;
        bool valid;
    };
    // Rows that leave out the time check the date alone. 1900 divides by 100 but not by 400, so it
    // has no 29 February, while 2000 does.
    const Case cases[] = {
        {{2024, 2, 29}, true},   {{2023, 2, 29}, false},        {{1900, 2, 29}, false},
        {{2000, 2, 29}, true},   {{2026, 4, 31}, false},        {{2026, 12, 31}, true},
        {{2026, 13, 1}, false},  {{2026, 0, 1}, false},         {{2026, 1, 0}, false},
        {{0, 1, 1}, false},      {{10000, 1, 1}, false},        {{2026, 1, 1, 23, 59, 59}, true},
        {{2026, 1, 1, 24}, false}, {{2026, 1, 1, 0, 60}, false}, {{2026, 1, 1, 0, 0, 60}, false},
        {{2026, 1, 1, -1}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.valid, c.time.IsValid())
            << c.time.year << "-" << c.time.month << "-" << c.time.day << " " << c.time.hour << ":"
            << c.time.minute << ":" << c.time.second;
    }
}

TEST(DateTime, OrdersChronologically) {
    EXPECT_LT((DateTime{2025, 12, 31, 23, 59, 59}), (DateTime{2026, 1, 1}));
    // One minute outranks one second, so comparing the smaller field first would fail here. The
    // extra parentheses keep the macro from splitting the braces at their commas.
    EXPECT_LT((DateTime{2026, 1, 1, 0, 0, 1}), (DateTime{2026, 1, 1, 0, 1, 0}));
    EXPECT_EQ((DateTime{2026, 5, 5, 5, 5, 5}), (DateTime{2026, 5, 5, 5, 5, 5}));
    EXPECT_NE((DateTime{2026, 5, 5}), (DateTime{2026, 5, 6}));
}

}  // namespace
}  // namespace engine
