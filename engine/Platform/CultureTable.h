#pragma once

#include <span>
#include <string_view>

namespace engine {

// How a culture writes the date part of its general date and time form.
enum class DateOrder { MonthDayYear, DayMonthYear, YearMonthDay };

// How a culture writes the hour.
enum class HourStyle {
    TwelveHour,    // 1..12 without a leading zero and an AM or PM designator after the time
    Plain,         // 0..23 without a leading zero
    TwoDigits,     // 00..23
};

// One culture's number and date conventions: the short date and long time patterns of its
// general form, for instance de-DE "dd.MM.yyyy HH:mm:ss" with ',' as its decimal separator.
struct CultureInfo {
    const char* name;          // "de-DE"; "" for the invariant culture
    char decimalSeparator;     // '.' or ','
    DateOrder order;           // the order of day, month and year
    char dateSeparator;        // between the date's numbers: '/', '.' or '-'
    bool twoDigitDayMonth;     // "05.01." rather than "5.1."
    HourStyle hour;            // the hour's form
    char timeSeparator;        // between hours, minutes and seconds: ':' or '.'
};

// Every culture the game knows. The first entry of each language is the one its other regions
// fall back to; a language with none falls back to the invariant culture.
namespace CultureTable {

// The invariant culture: "MM/dd/yyyy HH:mm:ss" and '.'.
const CultureInfo& Invariant();
// Every entry, the invariant culture first.
std::span<const CultureInfo> All();
// The entry for a language ("de") and a region ("AT", may be empty): the exact pair when the
// table has it, else the language's first entry, else the invariant culture.
const CultureInfo& Find(std::string_view language, std::string_view region);

}  // namespace CultureTable

}  // namespace engine
