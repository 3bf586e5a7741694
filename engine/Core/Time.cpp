/*
 * Forwards each call to the clock of the current engine, so nothing is stored here and a new time
 * scale is seen by every later read of that clock.
 */
#include "engine/Core/Time.h"

#include <algorithm>

#include "engine/Core/Engine.h"

namespace engine::Time {

float DeltaTime() { return Engine::Current().time().deltaTime; }
float UnscaledDeltaTime() { return Engine::Current().time().unscaledDeltaTime; }
float TimeScale() { return Engine::Current().time().timeScale; }
void SetTimeScale(float scale) { Engine::Current().time().timeScale = std::max(0.0f, scale); }
double Elapsed() { return Engine::Current().time().time; }
double UnscaledElapsed() { return Engine::Current().time().unscaledTime; }
std::int64_t FrameCount() { return Engine::Current().time().frameCount; }

}  // namespace engine::Time
