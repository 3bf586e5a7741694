#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/Platform/DateTime.h"

namespace engine {

// The user's number and date conventions: one of "en-US", "ru-RU", "tr-TR" or the
// invariant culture (name ""). Anything else the environment names falls back to invariant.
class Culture {
public:
    // The invariant culture.
    Culture() = default;

    // Culture name: "en-US", "ru-RU", "tr-TR", or "" for invariant.
    const std::string& Name() const { return _name; }
    // Decimal separator: ',' for ru-RU and tr-TR, '.' for en-US and invariant.
    char DecimalSeparator() const;

    // The general form, short date and long time:
    // en-US "12/27/2026 3:04:05 PM", ru-RU "27.12.2026 15:04:05",
    // tr-TR "27.12.2026 15:04:05", invariant "12/27/2026 15:04:05".
    std::string FormatGeneral(const DateTime& time) const;
    // Reads the general form back (day, month and hour may have one or two digits);
    // nullopt for any other text or for a date that does not exist. Never throws.
    std::optional<DateTime> ParseGeneral(std::string_view text) const;

    // Culture from a culture name ("ru-RU") or a locale name ("ru_RU.UTF-8", "tr", "C");
    // only the language part counts, and unknown languages give invariant.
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
    enum class Kind { Invariant, English, Russian, Turkish };

    explicit Culture(Kind kind);

    Kind _kind = Kind::Invariant;
    std::string _name;
};

}  // namespace engine
