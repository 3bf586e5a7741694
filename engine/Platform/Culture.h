#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/Platform/CultureTable.h"
#include "engine/Platform/DateTime.h"

namespace engine {

// The user's number and date conventions, one entry of the culture table (CultureTable.h):
// "en-US", "ru-RU", "de-DE", "pt-BR" ... or the invariant culture (name ""). A region the
// table lacks takes its language's first entry; a language it lacks gives invariant.
class Culture {
public:
    // The invariant culture.
    Culture() = default;

    // Culture name: "en-US", "ru-RU", "de-DE" ..., or "" for invariant.
    const std::string& Name() const { return _name; }
    // Decimal separator: ',' for ru-RU, tr-TR, de-DE, fr-FR and most of Europe, '.' for
    // en-US, ja-JP and invariant.
    char DecimalSeparator() const;

    // The general form, short date and long time:
    // en-US "12/27/2026 3:04:05 PM", ru-RU "27.12.2026 15:04:05", de-DE "27.12.2026 15:04:05",
    // fr-FR "27/12/2026 15:04:05", sv-SE "2026-12-27 15:04:05", invariant "12/27/2026 15:04:05".
    std::string FormatGeneral(const DateTime& time) const;
    // Reads the general form back (day, month and hour may have one or two digits);
    // nullopt for any other text or for a date that does not exist. Never throws.
    std::optional<DateTime> ParseGeneral(std::string_view text) const;

    // Culture from a culture name ("pt-BR") or a locale name ("pt_BR.UTF-8", "tr", "C"): the
    // language and region's entry, else the language's first, else invariant.
    static Culture FromName(std::string_view name);
    // The invariant culture.
    static Culture Invariant();
    // Culture of the first non-empty of LC_ALL, LC_NUMERIC, LANG; invariant when none is set.
    static Culture FromEnvironment();

    // The process-wide culture, read from the environment at first use.
    static const Culture& Current();
    // Replaces the process-wide culture (start-up and tests).
    static void SetCurrent(Culture culture);

private:
    explicit Culture(const CultureInfo& info);

    const CultureInfo* _info = &CultureTable::Invariant();
    std::string _name;
};

}  // namespace engine
