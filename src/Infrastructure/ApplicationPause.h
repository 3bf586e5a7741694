#pragma once

#include "engine/Core/Component.h"
#include "engine/Core/Event.h"

namespace ADS {

// Freezes game time and gives it back, for whatever the scene binds to it (the app losing and
// regaining focus around an advertisement).
class ApplicationPause : public engine::Component {
public:
    engine::Hook<> OnPause;  // raised after the game is frozen
    engine::Hook<> OnFocus;  // raised after the game time is restored

    // Saves the time scale, sets it to 0, then raises OnPause.
    void PauseGame();
    // Sets the time scale to the one last saved (0 when none was), then raises OnFocus.
    void ResumeGame();
    // Does nothing.
    void Construct();

private:
    float _timeScale = 0.0f;  // the time scale saved by the last PauseGame
};

}  // namespace ADS
