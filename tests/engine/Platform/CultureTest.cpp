/*
 * Checks how culture names are resolved, how dates and times are written and read back, and which
 * environment variable decides the culture. Most tests run a table of cases through
 * Culture::FromName and print the failing row. The tests that touch the environment or the current
 * culture use a fixture that clears the locale variables first and restores them afterwards,
 * because both are shared by the whole process.
 */
#include "engine/Platform/Culture.h"

#include <cstdlib>
#include <map>
#include <optional>
#include <string>

#include <gtest/gtest.h>

namespace engine {
namespace {

// The fixture clears and restores just these, so a test that sets another locale variable must add
// it here.
const char* const LocaleVariables[] = {"LC_ALL", "LC_NUMERIC", "LANG"};

// Saves the locale variables and the current culture, and puts both back afterwards.
class CultureEnvironmentTest : public testing::Test {
protected:
    void SetUp() override {
        for (const char* variable : LocaleVariables) {
            // Only variables that were set get an entry, so a missing entry means "was unset". The
            // value is copied because the pointer from getenv may not survive the unsetenv below.
            if (const char* value = std::getenv(variable)) _saved[variable] = value;
            unsetenv(variable);
        }
    }

    void TearDown() override {
        for (const char* variable : LocaleVariables) {
            // A variable that was set but empty has an entry and comes back as empty, not as
            // unset.
            const auto saved = _saved.find(variable);
            if (saved == _saved.end()) {
                unsetenv(variable);
            } else {
                setenv(variable, saved->second.c_str(), 1);
            }
        }
        // The current culture is global, and a test that calls SetCurrent would otherwise change
        // the ones that run after it.
        Culture::SetCurrent(_culture);
    }

    // Sets or, with nullptr, unsets one variable.
    static void Set(const char* variable, const char* value) {
        // An empty string is still set, as empty; only nullptr removes the variable. The cases
        // need both.
        if (value) {
            setenv(variable, value, 1);
        } else {
            unsetenv(variable);
        }
    }

private:
    std::map<std::string, std::string> _saved;
    // Read while the fixture is being constructed, which is before SetUp clears the variables.
    Culture _culture = Culture::Current();
};

TEST(Culture, MapsNamesToCulturesAndSeparators) {
    struct Case {
        const char* name;
        const char* culture;
        char separator;
    };
    // The encoding after the dot and a suffix such as "@euro" are ignored, as is letter case:
    // "EN_us" gives en-US. A region without a culture of its own falls back to its language's, so
    // "de_AT" gives de-DE, while "de_CH" keeps its own entry with a different separator. Names
    // that match no language, such as "russian" or "ko_KR.UTF-8", give the invariant culture with
    // its empty name.
    const Case cases[] = {
        {"en-US", "en-US", '.'},       {"ru-RU", "ru-RU", ','},        {"tr-TR", "tr-TR", ','},
        {"", "", '.'},                 {"ru_RU.UTF-8", "ru-RU", ','},  {"ru_UA", "ru-RU", ','},
        {"tr_TR.UTF-8", "tr-TR", ','}, {"en_GB.UTF-8", "en-GB", '.'}, {"EN_us", "en-US", '.'},
        {"C", "", '.'},                {"POSIX", "", '.'},             {"C.UTF-8", "", '.'},
        {"de_DE.UTF-8", "de-DE", ','}, {"russian", "", '.'},          {"en_AU.UTF-8", "en-US", '.'},
        {"de_CH.UTF-8", "de-CH", '.'}, {"de_AT", "de-DE", ','},        {"fr_FR.UTF-8", "fr-FR", ','},
        {"fr_CA.UTF-8", "fr-FR", ','}, {"es_ES.UTF-8", "es-ES", ','},  {"it_IT@euro", "it-IT", ','},
        {"pt_BR.UTF-8", "pt-BR", ','}, {"pt_PT", "pt-PT", ','},        {"pt", "pt-BR", ','},
        {"pl_PL.UTF-8", "pl-PL", ','}, {"uk_UA.UTF-8", "uk-UA", ','},  {"nl-NL", "nl-NL", ','},
        {"sv_SE", "sv-SE", ','},       {"ja_JP.UTF-8", "ja-JP", '.'},  {"zh_CN.UTF-8", "zh-CN", '.'},
        {"ko_KR.UTF-8", "", '.'},      {"C.UTF-8", "", '.'},           {"uk.UTF-8", "uk-UA", ','},
    };
    for (const Case& c : cases) {
        const Culture culture = Culture::FromName(c.name);
        EXPECT_EQ(c.culture, culture.Name()) << c.name;
        EXPECT_EQ(c.separator, culture.DecimalSeparator()) << c.name;
    }
    EXPECT_EQ("", Culture::Invariant().Name());
}

TEST(Culture, WritesTheGeneralDateAndTimeForm) {
    struct Case {
        const char* culture;
        DateTime time;
        const char* text;
    };
    // Day 27 cannot be taken for a month, so a swapped day and month shows in the text.
    const DateTime afternoon{2026, 12, 27, 15, 4, 5};
    const DateTime midnight{2026, 1, 5, 0, 0, 0};
    const DateTime noon{2026, 1, 5, 12, 0, 0};
    // One-digit day, month and hour with a three-digit year bring out the padding: the year is
    // always filled to "0987", while en-US writes "3/9" and ru-RU "09.03" but an unpadded hour.
    const DateTime morning{987, 3, 9, 9, 30, 7};
    // On the 12-hour clock both midnight and noon are written as 12 and differ only in AM and PM.
    // On the 24-hour clock midnight is "0" or "00", depending on the culture.
    const Case cases[] = {
        {"en-US", afternoon, "12/27/2026 3:04:05 PM"},
        {"ru-RU", afternoon, "27.12.2026 15:04:05"},
        {"tr-TR", afternoon, "27.12.2026 15:04:05"},
        {"", afternoon, "12/27/2026 15:04:05"},
        {"en-US", midnight, "1/5/2026 12:00:00 AM"},
        {"en-US", noon, "1/5/2026 12:00:00 PM"},
        {"ru-RU", midnight, "05.01.2026 0:00:00"},
        {"tr-TR", midnight, "05.01.2026 00:00:00"},
        {"", midnight, "01/05/2026 00:00:00"},
        {"en-US", morning, "3/9/0987 9:30:07 AM"},
        {"ru-RU", morning, "09.03.0987 9:30:07"},
        {"tr-TR", morning, "09.03.0987 09:30:07"},
        {"", morning, "03/09/0987 09:30:07"},
        {"de-DE", afternoon, "27.12.2026 15:04:05"},
        {"de-DE", morning, "09.03.0987 09:30:07"},
        {"fr-FR", morning, "09/03/0987 09:30:07"},
        {"es-ES", morning, "09/03/0987 9:30:07"},
        {"it-IT", afternoon, "27/12/2026 15:04:05"},
        {"pt-BR", afternoon, "27/12/2026 15:04:05"},
        {"pl-PL", morning, "09.03.0987 09:30:07"},
        {"uk-UA", morning, "09.03.0987 9:30:07"},
        {"en-GB", morning, "09/03/0987 09:30:07"},
        {"nl-NL", morning, "9-3-0987 09:30:07"},
        {"sv-SE", morning, "0987-03-09 09:30:07"},
        {"fi-FI", morning, "9.3.0987 9.30.07"},
        {"ja-JP", morning, "0987/03/09 9:30:07"},
        {"zh-CN", afternoon, "2026/12/27 15:04:05"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.text, Culture::FromName(c.culture).FormatGeneral(c.time)) << "'" << c.culture << "'";
    }
}

TEST(Culture, ReadsBackWhatItWritesInEveryCulture) {
    for (const CultureInfo& info : CultureTable::All()) {
        const char* name = info.name;
        const Culture culture = Culture::FromName(name);
        // A table name has to resolve to itself; otherwise the rest of the loop would test some
        // other culture under this name.
        ASSERT_EQ(culture.Name(), name);
        // Every hour of the day over dates with one- and two-digit days and months.
        for (int i = 0; i < 24 * 40; ++i) {
            // The multipliers spread the fields while keeping them valid: the day comes out as 1,
            // 8, 15 or 22, which exists in every month. For i = 30 the time is 15 July 1111,
            // 6:30:30.
            const DateTime time{1 + (i * 37) % 9999, 1 + i % 12, 1 + (i * 7) % 28, i % 24,
                                (i * 13) % 60, (i * 29) % 60};
            const std::string text = culture.FormatGeneral(time);
            const std::optional<DateTime> parsed = culture.ParseGeneral(text);
            ASSERT_TRUE(parsed.has_value()) << "'" << name << "' " << text;
            EXPECT_EQ(time, *parsed) << "'" << name << "' " << text;
        }
        // The loop never gets past day 22, so 29 February needs a check of its own.
        const DateTime leapDay{2024, 2, 29, 23, 59, 59};
        EXPECT_EQ(leapDay, culture.ParseGeneral(culture.FormatGeneral(leapDay)));
    }
}

TEST(Culture, AcceptsOneOrTwoDigitDayMonthAndHour) {
    struct Case {
        const char* culture;
        const char* text;
        DateTime time;
    };
    // Reading is looser than writing: a leading zero may be present or missing whatever the
    // culture writes, and "am" may be in lower case. 12:30 AM becomes hour 0, 12:30 PM stays 12
    // and 11:59 PM becomes 23.
    const Case cases[] = {
        {"en-US", "01/05/2026 03:04:05 PM", {2026, 1, 5, 15, 4, 5}},
        {"en-US", "1/5/2026 12:30:00 am", {2026, 1, 5, 0, 30, 0}},
        {"en-US", "1/5/2026 12:30:00 PM", {2026, 1, 5, 12, 30, 0}},
        {"en-US", "1/5/2026 11:59:59 PM", {2026, 1, 5, 23, 59, 59}},
        {"ru-RU", "5.1.2026 03:04:05", {2026, 1, 5, 3, 4, 5}},
        {"tr-TR", "5.1.2026 3:04:05", {2026, 1, 5, 3, 4, 5}},
        {"", "1/5/2026 3:04:05", {2026, 1, 5, 3, 4, 5}},
    };
    for (const Case& c : cases) {
        // ParseGeneral returns an optional, and an empty one never equals a DateTime, so a failed
        // parse fails here as well.
        EXPECT_EQ(c.time, Culture::FromName(c.culture).ParseGeneral(c.text)) << c.text;
    }
}

TEST(Culture, RejectsGarbageAndDatesThatDoNotExist) {
    struct Case {
        const char* culture;
        const char* text;
    };
    // The whole text has to match: a leading or doubled space or anything after the time is
    // refused. Minutes and seconds need both digits and the year needs four, unlike day, month and
    // hour.
    const Case cases[] = {
        {"en-US", ""},
        {"en-US", "garbage"},
        {"en-US", "12/27/2026 15:04:05"},       // no AM/PM
        {"en-US", "12/27/2026 0:04:05 AM"},      // no hour 0 on a 12-hour clock
        {"en-US", "12/27/2026 13:04:05 PM"},
        {"en-US", "13/27/2026 3:04:05 PM"},      // month 13
        {"en-US", "2/29/2023 3:04:05 PM"},       // not a leap year
        {"en-US", "12/27/2026 3:04:05 PM extra"},
        {"en-US", "12/27/2026 3:04:05 XM"},
        {"en-US", "27.12.2026 15:04:05"},        // another culture's form
        {"ru-RU", "12/27/2026 3:04:05 PM"},
        {"ru-RU", "31.04.2026 10:00:00"},        // April has 30 days
        {"ru-RU", "27.12.2026 24:00:00"},
        {"ru-RU", "27.12.2026 15:60:00"},
        {"ru-RU", "27.12.2026 15:04"},
        {"ru-RU", "27.12.26 15:04:05"},
        {"ru-RU", " 27.12.2026 15:04:05"},
        {"tr-TR", "00.12.2026 15:04:05"},
        {"tr-TR", "27.12.2026  15:04:05"},
        {"", "12/27/2026 15:04:5"},
        {"", "12/27/2026 15:04:05 PM"},
        {"", "12/27/0000 15:04:05"},             // there is no year 0
        {"", "123/27/2026 15:04:05"},
        {"", "12-27-2026 15:04:05"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(std::nullopt, Culture::FromName(c.culture).ParseGeneral(c.text))
            << "'" << c.culture << "' " << c.text;
    }
}

TEST_F(CultureEnvironmentTest, TakesLcAllThenLcNumericThenLang) {
    struct Case {
        const char* lcAll;
        const char* lcNumeric;
        const char* lang;
        const char* culture;
    };
    // "C" in LC_ALL counts as a real choice: it ends the search with the invariant culture
    // although LC_NUMERIC names tr_TR. Only an unset or empty variable passes the decision on to
    // the next one.
    const Case cases[] = {
        {nullptr, nullptr, nullptr, ""},
        {nullptr, nullptr, "ru_RU.UTF-8", "ru-RU"},
        {nullptr, "tr_TR.UTF-8", "ru_RU.UTF-8", "tr-TR"},
        {"en_US.UTF-8", "tr_TR.UTF-8", "ru_RU.UTF-8", "en-US"},
        {"C", "tr_TR.UTF-8", "ru_RU.UTF-8", ""},
        {"", "", "tr_TR", "tr-TR"},  // empty counts as unset
        {nullptr, nullptr, "de_DE.UTF-8", "de-DE"},
        {nullptr, nullptr, "POSIX", ""},
    };
    for (const Case& c : cases) {
        // Each row sets or clears all three variables, so nothing is carried over from the row
        // before.
        Set("LC_ALL", c.lcAll);
        Set("LC_NUMERIC", c.lcNumeric);
        Set("LANG", c.lang);
        // A failing row prints "-" for an unset variable, which tells it apart from an empty one.
        EXPECT_EQ(c.culture, Culture::FromEnvironment().Name())
            << (c.lcAll ? c.lcAll : "-") << " " << (c.lcNumeric ? c.lcNumeric : "-") << " "
            << (c.lang ? c.lang : "-");
    }
}

TEST_F(CultureEnvironmentTest, CurrentIsReplacedBySetCurrent) {
    Culture::SetCurrent(Culture::FromName("tr-TR"));
    EXPECT_EQ("tr-TR", Culture::Current().Name());
    EXPECT_EQ(',', Culture::Current().DecimalSeparator());
    Culture::SetCurrent(Culture::Invariant());
    EXPECT_EQ('.', Culture::Current().DecimalSeparator());
}

}  // namespace
}  // namespace engine
