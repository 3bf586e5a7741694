/*
 * Freezes engine time through the global time scale and later restores the scale it found, raising
 * an event after each switch.
 */
#include "src/Infrastructure/ApplicationPause.h"

#include "engine/Core/Time.h"

namespace ADS {

void ApplicationPause::PauseGame() {
    _timeScale = engine::Time::TimeScale();
    engine::Time::SetTimeScale(0.0f);
    OnPause.Raise();
}

void ApplicationPause::ResumeGame() {
    engine::Time::SetTimeScale(_timeScale);
    OnFocus.Raise();
}

void ApplicationPause::Construct() {}

}  // namespace ADS
