/*
 * Holds the process-wide mobile flag and the system language. GetSystemLanguage prefers the
 * override, else what LanguageFromEnvironment picks from the variables, whose locale names
 * FromLocale maps through a table.
 */
#include "engine/Platform/Platform.h"
#include "engine/Platform/Locale.h"

#include <cctype>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace engine::Platform {
namespace {

using Locale::Env;
using Locale::LanguageOf;

bool mobile = false;
std::optional<SystemLanguage> languageOverride;

SystemLanguage FromLocale(std::string_view locale) {
    struct Entry {
        std::string_view code;
        SystemLanguage language;
    };
    // Codes must be lower case, because LanguageOf lowers the name before the comparison:
    // "C.UTF-8" is looked up as "c".
    static constexpr Entry table[] = {
        {"c", SystemLanguage::English},        {"posix", SystemLanguage::English},
        {"en", SystemLanguage::English},       {"ru", SystemLanguage::Russian},
        {"tr", SystemLanguage::Turkish},       {"de", SystemLanguage::German},
        {"fr", SystemLanguage::French},        {"es", SystemLanguage::Spanish},
        {"it", SystemLanguage::Italian},       {"pt", SystemLanguage::Portuguese},
        {"zh", SystemLanguage::Chinese},       {"ja", SystemLanguage::Japanese},
        {"ko", SystemLanguage::Korean},        {"uk", SystemLanguage::Ukrainian},
        {"pl", SystemLanguage::Polish},
    };
    const std::string language = LanguageOf(locale);
    for (const Entry& entry : table) {
        if (entry.code == language) return entry.language;
    }
    return SystemLanguage::Unknown;
}

}  // namespace

bool IsMobile() { return mobile; }

void SetMobile(bool value) { mobile = value; }

SystemLanguage GetSystemLanguage() {
    if (languageOverride) return *languageOverride;
    // Worked out on the first call made without an override, so later changes to the environment
    // go unseen here.
    static const SystemLanguage fromEnvironment = LanguageFromEnvironment();
    return fromEnvironment;
}

void SetSystemLanguage(SystemLanguage language) { languageOverride = language; }

SystemLanguage LanguageFromEnvironment() {
    // LANGUAGE is a priority list ("ru:en"); only its first entry counts.
    std::string_view language = Env("LANGUAGE");
    // Without a colon, find gives npos and substr keeps the whole text.
    language = language.substr(0, language.find(':'));
    if (!language.empty()) return FromLocale(language);

    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        // The first non-empty variable decides even when its language is not in the table:
        // LC_ALL=sv_SE gives Unknown, and LANG is not tried.
        const std::string_view value = Env(variable);
        if (!value.empty()) return FromLocale(value);
    }
    return SystemLanguage::English;
}

}  // namespace engine::Platform
