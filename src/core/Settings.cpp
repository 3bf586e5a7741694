/*
 * Builds the first-run settings: the default constructor asks the running game or the platform for
 * the kind of device and the system language, then hands the results to the four-argument
 * constructor, which stores its arguments without clamping.
 */
#include "src/core/Settings.h"

#include "engine/Platform/Platform.h"
#include "src/core/EntryPoint.h"

namespace {

bool IsMobile() {
    // Records can be read before the service root exists (tools, tests); the platform knows too.
    if (EntryPoint::Instance) return EntryPoint::Instance->IsMobile();
    return engine::Platform::IsMobile();
}

Language SystemLanguage() {
    switch (engine::Platform::GetSystemLanguage()) {
    case engine::SystemLanguage::Russian: return Language::Russian;
    case engine::SystemLanguage::Turkish: return Language::Turkish;
    // A system language other than Russian or Turkish starts the game in English.
    default: return Language::English;
    }
}

}  // namespace

Settings::Settings() : Settings(1.0f, 1.0f, IsMobile() ? MobileSensitivity : DesktopSensitivity, SystemLanguage()) {}

Settings::Settings(float music, float sounds, float sensitivity, Language language)
    : music(music), sounds(sounds), sensitivity(sensitivity), language(language) {}
