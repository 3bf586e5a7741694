#pragma once

#include "engine/Core/Engine.h"

namespace engine {
class Window;
}

// How the platform backends are set up for one run.
struct SystemsSettings {
    engine::Window* window = nullptr;  // none: the headless twins (no drawing, no sound, no devices)
    bool manualAdClock = false;        // tests advance the advertisement clock themselves
};

// Adds the platform backends in frame order: events, advertisements, input, UI, physics,
// renderer, audio.
void AddSystems(engine::Engine& engine, const SystemsSettings& settings);
