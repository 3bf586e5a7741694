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
    explicit Reader(std::string_view text) : _text(text) {}

    // A number of minDigits..maxDigits decimal digits.
    bool Number(int minDigits, int maxDigits, int& value) {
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
    static Culture current = Culture::FromEnvironment();
    return current;
}

}  // namespace

Culture::Culture(Kind kind) : _kind(kind) {
    switch (kind) {
        case Kind::English: _name = "en-US"; break;
        case Kind::Russian: _name = "ru-RU"; break;
        case Kind::Turkish: _name = "tr-TR"; break;
        case Kind::Invariant: break;
    }
}

char Culture::DecimalSeparator() const {
    return _kind == Kind::Russian || _kind == Kind::Turkish ? ',' : '.';
}

std::string Culture::FormatGeneral(const DateTime& t) const {
    char buffer[64];
    switch (_kind) {
        case Kind::English: {
            const int hour12 = t.hour % 12 == 0 ? 12 : t.hour % 12;
            std::snprintf(buffer, sizeof buffer, "%d/%d/%04d %d:%02d:%02d %s", t.month, t.day,
                          t.year, hour12, t.minute, t.second, t.hour < 12 ? "AM" : "PM");
            break;
        }
        case Kind::Russian:
            std::snprintf(buffer, sizeof buffer, "%02d.%02d.%04d %d:%02d:%02d", t.day, t.month,
                          t.year, t.hour, t.minute, t.second);
            break;
        case Kind::Turkish:
            std::snprintf(buffer, sizeof buffer, "%02d.%02d.%04d %02d:%02d:%02d", t.day, t.month,
                          t.year, t.hour, t.minute, t.second);
            break;
        case Kind::Invariant:
            std::snprintf(buffer, sizeof buffer, "%02d/%02d/%04d %02d:%02d:%02d", t.month, t.day,
                          t.year, t.hour, t.minute, t.second);
            break;
    }
    return buffer;
}

std::optional<DateTime> Culture::ParseGeneral(std::string_view text) const {
    const bool dayFirst = _kind == Kind::Russian || _kind == Kind::Turkish;
    const char dateSeparator = dayFirst ? '.' : '/';

    DateTime t;
    Reader in(text);
    int& first = dayFirst ? t.day : t.month;
    int& second = dayFirst ? t.month : t.day;
    if (!in.Number(1, 2, first) || !in.Char(dateSeparator) || !in.Number(1, 2, second) ||
        !in.Char(dateSeparator) || !in.Number(4, 4, t.year) || !in.Char(' ') ||
        !in.Number(1, 2, t.hour) || !in.Char(':') || !in.Number(2, 2, t.minute) ||
        !in.Char(':') || !in.Number(2, 2, t.second)) {
        return std::nullopt;
    }

    if (_kind == Kind::English) {
        // 12 AM is midnight and 12 PM is noon.
        if (!in.Char(' ') || t.hour < 1 || t.hour > 12) return std::nullopt;
        if (in.Word("AM")) {
            t.hour %= 12;
        } else if (in.Word("PM")) {
            t.hour = t.hour % 12 + 12;
        } else {
            return std::nullopt;
        }
    }

    if (!in.AtEnd() || !t.IsValid()) return std::nullopt;
    return t;
}

Culture Culture::FromName(std::string_view name) {
    const std::string language = LanguageOf(name);
    if (language == "en") return Culture(Kind::English);
    if (language == "ru") return Culture(Kind::Russian);
    if (language == "tr") return Culture(Kind::Turkish);
    return Invariant();
}

Culture Culture::Invariant() { return Culture(Kind::Invariant); }

Culture Culture::FromEnvironment() {
    // POSIX order: LC_ALL overrides the category, which overrides LANG; empty means unset.
    for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
        const std::string_view value = Env(variable);
        if (!value.empty()) return FromName(value);
    }
    return Invariant();
}

const Culture& Culture::Current() { return CurrentStorage(); }

void Culture::SetCurrent(Culture culture) { CurrentStorage() = std::move(culture); }

}  // namespace engine
