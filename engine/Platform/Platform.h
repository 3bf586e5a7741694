#pragma once

namespace engine {

// The user interface language of the system.
enum class SystemLanguage {
    Unknown,
    English,
    Russian,
    Turkish,
    German,
    French,
    Spanish,
    Italian,
    Portuguese,
    Chinese,
    Japanese,
    Korean,
    Ukrainian,
    Polish,
};

// Process-wide facts about the device the game runs on.
namespace Platform {

// True on a touch device (on-screen controls, mouse as first finger). Default: false.
bool IsMobile();
// Sets whether the device counts as mobile (the --mobile switch).
void SetMobile(bool mobile);

// The language set by SetSystemLanguage, else the environment's, read once.
SystemLanguage GetSystemLanguage();
// Overrides the system language for the rest of the run (start-up and tests).
void SetSystemLanguage(SystemLanguage language);
// Language of the first non-empty of LANGUAGE (its first entry), LC_ALL, LC_MESSAGES, LANG:
// "ru_RU.UTF-8" -> Russian, "tr" -> Turkish; C, POSIX or nothing set -> English;
// a language not in the list -> Unknown.
SystemLanguage LanguageFromEnvironment();

}  // namespace Platform
}  // namespace engine
