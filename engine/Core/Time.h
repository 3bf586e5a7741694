#pragma once

#include <cstdint>

namespace engine {

// Clock state of one engine; advanced once per frame.
struct TimeState {
    float deltaTime = 0.0f;          // scaled seconds of this frame
    float unscaledDeltaTime = 0.0f;  // real seconds of this frame, capped
    float timeScale = 1.0f;          // global factor on game time; 0 stops it
    double time = 0.0;               // scaled seconds since the engine started
    double unscaledTime = 0.0;       // real seconds since the engine started
    std::int64_t frameCount = 0;     // frames begun so far
    float maximumDeltaTime = 0.1f;   // cap on one frame's real delta (s)
};

// Static access to the current engine's clock.
namespace Time {
float DeltaTime();
float UnscaledDeltaTime();
float TimeScale();
// Sets the global time scale (negative values become 0).
void SetTimeScale(float scale);
double Elapsed();
double UnscaledElapsed();
std::int64_t FrameCount();
}  // namespace Time

}  // namespace engine
