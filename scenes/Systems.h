#pragma once

#include <functional>

#include "engine/Ads/AdsSettings.h"
#include "engine/Core/Engine.h"

namespace engine {
class Window;
}

// How the platform backends are set up for one run.
struct SystemsSettings {
    engine::Window* window = nullptr;  // none: the headless twins (no drawing, no sound, no devices)
    bool manualAdClock = false;        // tests advance the advertisement clock themselves
    // Changes to the advertisement settings read from data/ads.json (the command line's).
    std::function<void(engine::AdsSettings&)> adjustAds;

    // Headless twins with a clock the caller advances: tests and benchmarks.
    static SystemsSettings Headless() {
        SystemsSettings settings;
        settings.manualAdClock = true;
        return settings;
    }
};

// Adds the platform backends in frame order: events, advertisements, input, UI, physics,
// renderer, audio.
void AddSystems(engine::Engine& engine, const SystemsSettings& settings);
