/*
 * Holds the fixed list of culture conventions and looks entries up by language and region. Find
 * walks the list once, returning on an exact match and otherwise falling back to the first entry
 * seen for the language. Row order therefore carries meaning: the invariant culture must stay at
 * index 0, and a language's default must stand before its other regions. The rows are static
 * constants, so references and spans to them stay valid for the whole run.
 */
#include "engine/Platform/CultureTable.h"

#include <cctype>

namespace engine::CultureTable {

namespace {

using D = DateOrder;
using H = HourStyle;

// The general form ("G") of each culture as the common platforms write it. Languages of the
// game's players come first; most of Europe and the former Soviet states write a decimal comma.
constexpr CultureInfo Cultures[] = {
    {"", '.', D::MonthDayYear, '/', true, H::TwoDigits, ':'},
    {"en-US", '.', D::MonthDayYear, '/', false, H::TwelveHour, ':'},
    {"en-GB", '.', D::DayMonthYear, '/', true, H::TwoDigits, ':'},
    {"ru-RU", ',', D::DayMonthYear, '.', true, H::Plain, ':'},
    {"tr-TR", ',', D::DayMonthYear, '.', true, H::TwoDigits, ':'},
    {"uk-UA", ',', D::DayMonthYear, '.', true, H::Plain, ':'},
    {"be-BY", ',', D::DayMonthYear, '.', true, H::Plain, ':'},
    {"kk-KZ", ',', D::DayMonthYear, '.', true, H::Plain, ':'},
    {"de-DE", ',', D::DayMonthYear, '.', true, H::TwoDigits, ':'},
    {"de-CH", '.', D::DayMonthYear, '.', true, H::TwoDigits, ':'},
    {"fr-FR", ',', D::DayMonthYear, '/', true, H::TwoDigits, ':'},
    {"es-ES", ',', D::DayMonthYear, '/', true, H::Plain, ':'},
    {"it-IT", ',', D::DayMonthYear, '/', true, H::TwoDigits, ':'},
    {"pt-BR", ',', D::DayMonthYear, '/', true, H::TwoDigits, ':'},
    {"pt-PT", ',', D::DayMonthYear, '/', true, H::TwoDigits, ':'},
    {"pl-PL", ',', D::DayMonthYear, '.', true, H::TwoDigits, ':'},
    {"cs-CZ", ',', D::DayMonthYear, '.', true, H::Plain, ':'},
    {"ro-RO", ',', D::DayMonthYear, '.', true, H::TwoDigits, ':'},
    {"nl-NL", ',', D::DayMonthYear, '-', false, H::TwoDigits, ':'},
    {"sv-SE", ',', D::YearMonthDay, '-', true, H::TwoDigits, ':'},
    {"da-DK", ',', D::DayMonthYear, '-', true, H::TwoDigits, ':'},
    {"nb-NO", ',', D::DayMonthYear, '.', true, H::TwoDigits, ':'},
    {"fi-FI", ',', D::DayMonthYear, '.', false, H::Plain, '.'},
    {"id-ID", ',', D::DayMonthYear, '/', true, H::TwoDigits, '.'},
    {"ja-JP", '.', D::YearMonthDay, '/', true, H::Plain, ':'},
    {"zh-CN", '.', D::YearMonthDay, '/', false, H::Plain, ':'},
    // Day-first decimal-comma cultures whose own short date adds spaces or a trailing dot; they
    // keep the plain numeric form.
    {"bg-BG", ',', D::DayMonthYear, '.', true, H::Plain, ':'},
    {"el-GR", ',', D::DayMonthYear, '/', false, H::Plain, ':'},
    {"hr-HR", ',', D::DayMonthYear, '.', true, H::Plain, ':'},
    {"hu-HU", ',', D::YearMonthDay, '.', true, H::Plain, ':'},
    {"lt-LT", ',', D::YearMonthDay, '-', true, H::TwoDigits, ':'},
    {"lv-LV", ',', D::DayMonthYear, '.', true, H::TwoDigits, ':'},
    {"et-EE", ',', D::DayMonthYear, '.', true, H::Plain, ':'},
    {"sk-SK", ',', D::DayMonthYear, '.', false, H::Plain, ':'},
    {"sl-SI", ',', D::DayMonthYear, '.', false, H::Plain, ':'},
    {"sr-RS", ',', D::DayMonthYear, '.', false, H::Plain, ':'},
};

// Compares without regard to case. Equal sizes are checked first so that one index serves both
// views, and the cast keeps negative chars out of tolower, which does not accept them.
bool SameLetters(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    const auto lower = [](char c) { return std::tolower(static_cast<unsigned char>(c)); };
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i])) return false;
    return true;
}

}  // namespace

const CultureInfo& Invariant() { return Cultures[0]; }

// The span takes its length from the array type, so a new row is included without further changes.
std::span<const CultureInfo> All() { return Cultures; }

// For "pt" and "PT", pt-BR is remembered first and pt-PT is then returned as the exact match. For
// "de" and "AT" no region fits, so de-DE is returned because it stands before de-CH. An empty
// region equals none in the table and also gives the language's first entry.
const CultureInfo& Find(std::string_view language, std::string_view region) {
    const CultureInfo* first = nullptr;
    for (const CultureInfo& culture : Cultures) {
        const std::string_view name = culture.name;
        // The size test skips the invariant row, whose empty name would otherwise match an empty
        // language. The remaining names all contain a hyphen, which the two substr calls rely on
        // to split them.
        if (name.size() < 2 || !SameLetters(name.substr(0, name.find('-')), language)) continue;
        if (!first) first = &culture;
        if (SameLetters(name.substr(name.find('-') + 1), region)) return culture;
    }
    return first ? *first : Invariant();
}

}  // namespace engine::CultureTable
