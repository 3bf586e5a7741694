#pragma once

#include <tuple>

#include "engine/Serialization/Json.h"
#include "src/Infrastructure/Localization/Language.h"

// The player's own settings.
struct Settings {
    float music = 1.0f;        // music volume, 0..1
    float sounds = 1.0f;       // sound-effect volume, 0..1
    float sensitivity = 2.0f;  // camera look sensitivity
    Language language = Language::English;

    // First-run look sensitivity by platform; each lies inside its platform's slider range.
    static constexpr float DesktopSensitivity = 2.0f;
    static constexpr float MobileSensitivity = 3.0f;

    // First-run settings: full volumes, sensitivity by platform, language from the system.
    Settings();
    Settings(float music, float sounds, float sensitivity, Language language);

    static constexpr auto Fields() {
        return std::tuple{engine::MakeField("music", &Settings::music), engine::MakeField("sounds", &Settings::sounds),
                          engine::MakeField("sensitivity", &Settings::sensitivity),
                          engine::MakeField("language", &Settings::language)};
    }
};
