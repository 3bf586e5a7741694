/*
 * Steps the engine until a quit, the stop flag or the frame limit, with either a fixed or a
 * measured time step, then sends the quit notice.
 */
#include "engine/Core/MainLoop.h"

#include <chrono>
#include <thread>

#include "engine/Core/Engine.h"

namespace engine {

void RunMainLoop(Engine& engine, const MainLoopSettings& settings) {
    using Clock = std::chrono::steady_clock;
    constexpr float FixedStep = 1.0f / 60.0f;
    auto last = Clock::now();
    for (long frame = 0; !engine.QuitRequested() && (settings.frames < 0 || frame < settings.frames); ++frame) {
        if (settings.stop && settings.stop->load()) break;
        if (settings.fixedStep) {
            engine.Step(FixedStep);
            // An endless headless run keeps to real time instead of spinning a core.
            if (settings.frames < 0) std::this_thread::sleep_for(std::chrono::microseconds(16667));
        } else {
            // Taken before the step, so each measured delta spans the whole previous frame, and
            // the first is close to zero.
            const auto now = Clock::now();
            engine.Step(std::chrono::duration<float>(now - last).count());
            last = now;
        }
    }
    engine.NotifyQuit();
}

}  // namespace engine
