/*
 * Writes and reads dates in the form of one culture table entry, and picks that entry from a name
 * or the environment. FormatGeneral and ParseGeneral follow the same order, separators and hour
 * style, so a valid date written by one is read back by the other under the same culture. Parsing
 * steps through the text with a Reader, whose calls must come in the order of the text. A Culture
 * points into the static table and copies only the name.
 */
#include "engine/Platform/Culture.h"
#include "engine/Platform/Locale.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace engine {
namespace {

using Locale::Env;
using Locale::LanguageOf;

// Reads the text of a date or time field step by step; any mismatch makes it fail.
class Reader {
public:
    // Keeps only a view, so the text must outlive the reader.
    explicit Reader(std::string_view text) : _text(text) {}

    // A number of minDigits..maxDigits decimal digits.
    bool Number(int minDigits, int maxDigits, int& value) {
        // Reads greedily and stops at maxDigits: with a limit of 2, "123" gives 12 and leaves the
        // 3 for the next call. Digits stay consumed on failure, so the caller has to give up then.
        int digits = 0;
        value = 0;
        while (digits < maxDigits && _pos < _text.size() &&
               std::isdigit(static_cast<unsigned char>(_text[_pos]))) {
            value = value * 10 + (_text[_pos] - '0');
            ++_pos;
            ++digits;
        }
        return digits >= minDigits;
    }

    // Exactly the character c.
    bool Char(char c) {
        if (_pos >= _text.size() || _text[_pos] != c) return false;
        ++_pos;
        return true;
    }

    // The upper-case word, whatever the case of the text.
    bool Word(std::string_view word) {
        // _pos never passes the end, so this unsigned subtraction cannot wrap.
        if (_text.size() - _pos < word.size()) return false;
        for (std::size_t i = 0; i < word.size(); ++i) {
            if (std::toupper(static_cast<unsigned char>(_text[_pos + i])) != word[i]) return false;
        }
        _pos += word.size();
        return true;
    }

    // True when the whole text has been read.
    bool AtEnd() const { return _pos == _text.size(); }

private:
    std::string_view _text;
    std::size_t _pos = 0;
};

Culture& CurrentStorage() {
    // The first call reads the environment, even when it comes from SetCurrent; later changes to
    // the variables go unnoticed.
    static Culture current = Culture::FromEnvironment();
    return current;
}

}  // namespace

// Stores the address of info, so it must be an entry that outlives the culture, as the table's do.
Culture::Culture(const CultureInfo& info) : _info(&info), _name(info.name) {}

char Culture::DecimalSeparator() const { return _info->decimalSeparator; }

std::string Culture::FormatGeneral(const DateTime& t) const {
    const CultureInfo& c = *_info;
    const char* dayMonth = c.twoDigitDayMonth ? "%02d" : "%d";
    char day[8], month[8], year[8];
    // snprintf cuts anything longer than seven characters, so an out-of-range field cannot overrun
    // its buffer.
    std::snprintf(day, sizeof day, dayMonth, t.day);
    std::snprintf(month, sizeof month, dayMonth, t.month);
    std::snprintf(year, sizeof year, "%04d", t.year);
    const char* parts[3] = {month, day, year};
    if (c.order == DateOrder::DayMonthYear) parts[0] = day, parts[1] = month;
    if (c.order == DateOrder::YearMonthDay) parts[0] = year, parts[1] = month, parts[2] = day;

    int hour = t.hour;
    // Hours 0 and 12 both become 12 and 15 becomes 3; the designator added below tells the halves
    // of the day apart.
    if (c.hour == HourStyle::TwelveHour) hour = t.hour % 12 == 0 ? 12 : t.hour % 12;
    char buffer[64];
    // Only TwoDigits pads the hour: 3 is written 03 there and 3 in the other styles.
    const char* form = c.hour == HourStyle::TwoDigits ? "%s%c%s%c%s %02d%c%02d%c%02d" : "%s%c%s%c%s %d%c%02d%c%02d";
    std::snprintf(buffer, sizeof buffer, form,
                  parts[0], c.dateSeparator, parts[1], c.dateSeparator, parts[2], hour, c.timeSeparator, t.minute,
                  c.timeSeparator, t.second);
    std::string text = buffer;
    if (c.hour == HourStyle::TwelveHour) text += t.hour < 12 ? " AM" : " PM";
    return text;
}

std::optional<DateTime> Culture::ParseGeneral(std::string_view text) const {
    const CultureInfo& c = *_info;
    DateTime t;
    Reader in(text);
    // Day, month and hour may come with one or two digits whatever the culture writes.
    int* fields[3] = {&t.month, &t.day, &t.year};
    if (c.order == DateOrder::DayMonthYear) fields[0] = &t.day, fields[1] = &t.month;
    if (c.order == DateOrder::YearMonthDay) fields[0] = &t.year, fields[1] = &t.month, fields[2] = &t.day;
    // The pointers aim into t, so one loop fills the fields in the culture's order. For de-DE,
    // "7.1.2026" sets day 7, month 1 and year 2026; the year needs exactly four digits.
    for (int i = 0; i < 3; ++i) {
        const bool year = fields[i] == &t.year;
        if (i > 0 && !in.Char(c.dateSeparator)) return std::nullopt;
        if (!in.Number(year ? 4 : 1, year ? 4 : 2, *fields[i])) return std::nullopt;
    }
    if (!in.Char(' ') || !in.Number(1, 2, t.hour) || !in.Char(c.timeSeparator) || !in.Number(2, 2, t.minute) ||
        !in.Char(c.timeSeparator) || !in.Number(2, 2, t.second)) {
        return std::nullopt;
    }

    if (c.hour == HourStyle::TwelveHour) {
        // 12 AM is midnight and 12 PM is noon.
        if (!in.Char(' ') || t.hour < 1 || t.hour > 12) return std::nullopt;
        if (in.Word("AM")) {
            t.hour %= 12;
        } else if (in.Word("PM")) {
            // The remainder comes first so that 12 stays 12, while 3 becomes 15.
            t.hour = t.hour % 12 + 12;
        } else {
            return std::nullopt;
        }
    }

    // Reader checks only the digit count, so values such as 31 April or minute 75 are refused
    // here, along with trailing text.
    if (!in.AtEnd() || !t.IsValid()) return std::nullopt;
    return t;
}

Culture Culture::FromName(std::string_view name) {
    return Culture(CultureTable::Find(LanguageOf(name), Locale::RegionOf(name)));
}

Culture Culture::Invariant() { return Culture(CultureTable::Invariant()); }

Culture Culture::FromEnvironment() {
    // POSIX order: LC_ALL overrides the category, which overrides LANG; empty means unset.
    for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
        const std::string_view value = Env(variable);
        // The first variable that is set decides: if the table lacks its language the result is
        // invariant, and the next variable is not tried.
        if (!value.empty()) return FromName(value);
    }
    return Invariant();
}

const Culture& Culture::Current() { return CurrentStorage(); }

// Assigns to the same static object, so references obtained from Current() earlier see the new
// culture.
void Culture::SetCurrent(Culture culture) { CurrentStorage() = std::move(culture); }

}  // namespace engine
