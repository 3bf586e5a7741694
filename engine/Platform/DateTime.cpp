/*
 * Converts between calendar fields and seconds counted from 0001-01-01 00:00:00, and checks field
 * ranges. Both directions go through whole days and 400-year eras of 146097 days that start on 1
 * March, so their offsets must stay the same for them to remain inverses. ToSeconds does not
 * validate; callers with doubtful fields need IsValid first.
 */
#include "engine/Platform/DateTime.h"

namespace engine {
namespace {

constexpr std::int64_t SecondsPerDay = 86400;

// Floor division, so times before the epoch still land on the right day.
constexpr std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    // C++ division rounds towards zero: -1 / 86400 is 0, and the correction makes it -1.
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

// Days from 0001-01-01 to the given civil date. Years start in March so the leap day
// falls at the end of the cycle.
constexpr std::int64_t DaysFromCivil(std::int64_t y, int m, int d) {
    y -= m <= 2 ? 1 : 0;
    const std::int64_t era = FloorDiv(y, 400);
    const std::int64_t yearOfEra = y - era * 400;                            // 0..399
    // Months count from March as 0, and five of them span 153 days. 1 March gives 0; 1 January
    // gives (153 * 10 + 2) / 5 = 306.
    const std::int64_t dayOfYear = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;  // 0..365
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // 0000-03-01 is day 0 of era 0; 0001-01-01 is 306 days later.
    return era * 146097 + dayOfEra - 306;
}

}  // namespace

std::int64_t DateTime::ToSeconds() const {
    return DaysFromCivil(year, month, day) * SecondsPerDay + hour * 3600 + minute * 60 + second;
}

DateTime DateTime::FromSeconds(std::int64_t seconds) {
    const std::int64_t days = FloorDiv(seconds, SecondsPerDay);
    const std::int64_t secondOfDay = seconds - days * SecondsPerDay;

    const std::int64_t z = days + 306;  // days since 0000-03-01
    const std::int64_t era = FloorDiv(z, 146097);
    const std::int64_t dayOfEra = z - era * 146097;
    // Takes out the leap days before dividing. The last day of an era, 146096, becomes 145999 and
    // so stays in year 399.
    const std::int64_t yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t mp = (5 * dayOfYear + 2) / 153;

    DateTime result;
    result.day = static_cast<int>(dayOfYear - (153 * mp + 2) / 5 + 1);
    result.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // January and February close the March-based year, so they belong to the next calendar year.
    result.year = static_cast<int>(yearOfEra + era * 400 + (result.month <= 2 ? 1 : 0));
    result.hour = static_cast<int>(secondOfDay / 3600);
    result.minute = static_cast<int>(secondOfDay / 60 % 60);
    result.second = static_cast<int>(secondOfDay % 60);
    return result;
}

bool DateTime::IsValid() const {
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
           day <= DaysInMonth(year, month) && hour >= 0 && hour <= 23 && minute >= 0 &&
           minute <= 59 && second >= 0 && second <= 59;
}

bool DateTime::IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DateTime::DaysInMonth(int year, int month) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Guards the array index below.
    if (month < 1 || month > 12) return 0;
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

}  // namespace engine
