/*
 * Formats seconds as clock text: the value is rounded to whole milliseconds, then cut to whole
 * seconds and split into fields.
 */
#include "src/core/DataExtentions.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

namespace {

// Whole milliseconds, halves away from zero; none when the value does not fit a time span.
std::optional<std::int64_t> ToMilliseconds(float seconds) {
    constexpr double MaxSeconds = 922337203685.0;  // the longest representable span
    const double value = seconds;
    // Rejected before the cast, since converting a double outside the integer's range is
    // undefined.
    if (!std::isfinite(value) || std::fabs(value) > MaxSeconds) return std::nullopt;
    const double scaled = value * 1000.0;
    return static_cast<std::int64_t>(scaled >= 0 ? scaled + 0.5 : scaled - 0.5);
}

std::string TwoDigits(std::int64_t value) {
    char text[4];
    std::snprintf(text, sizeof text, "%02d", static_cast<int>(value % 100));
    return text;
}

}  // namespace

std::string DataExtentions::ToTime(float seconds) {
    const auto ms = ToMilliseconds(seconds);
    if (!ms) return "00:00:00";
    // The sign is dropped and the remaining milliseconds are cut: 3725.5 gives 3725 seconds, shown
    // as "01:02:05", and so does -3725.5.
    const std::int64_t total = std::llabs(*ms) / 1000;
    return TwoDigits(total / 3600 % 24) + ":" + TwoDigits(total / 60 % 60) + ":" + TwoDigits(total % 60);
}

std::string DataExtentions::ToTimeShort(float seconds) {
    const auto ms = ToMilliseconds(seconds);
    if (!ms) return "00:00";
    const std::int64_t total = std::llabs(*ms) / 1000;
    // Minutes wrap at the hour, so 3725 seconds show as "02:05".
    return TwoDigits(total / 60 % 60) + ":" + TwoDigits(total % 60);
}
