#pragma once

#include <atomic>

namespace engine {

class Engine;

// How the main loop paces and ends a run.
struct MainLoopSettings {
    long frames = -1;                        // stop after this many frames; -1: until a quit
    bool fixedStep = false;                  // every frame advances 1/60 s (headless runs repeat exactly)
    const std::atomic<bool>* stop = nullptr; // set from outside (a signal) to end the run
};

// Runs frames until a quit request, the stop flag or the frame count, then tells the live
// components that the game quits, so they can store what they hold. The engine stays up.
void RunMainLoop(Engine& engine, const MainLoopSettings& settings);

}  // namespace engine
