#pragma once

#include <compare>
#include <cstdint>

namespace engine {

// A civil date and time of day with no time zone, proleptic Gregorian calendar.
// Fields compare in declaration order, which is chronological order.
struct DateTime {
    int year = 1;    // 1..9999 for a valid value
    int month = 1;   // 1..12
    int day = 1;     // 1..DaysInMonth(year, month)
    int hour = 0;    // 0..23
    int minute = 0;  // 0..59
    int second = 0;  // 0..59

    // Seconds since 0001-01-01 00:00:00 (s).
    std::int64_t ToSeconds() const;
    // The date and time the given number of seconds after 0001-01-01 00:00:00.
    static DateTime FromSeconds(std::int64_t seconds);

    // True when every field is in range and the day exists in that month.
    bool IsValid() const;
    // True for Gregorian leap years.
    static bool IsLeapYear(int year);
    // Number of days in the month (28..31); 0 for a month outside 1..12.
    static int DaysInMonth(int year, int month);

    friend bool operator==(const DateTime&, const DateTime&) = default;
    friend auto operator<=>(const DateTime&, const DateTime&) = default;
};

}  // namespace engine
