#include "src/player/MobileDisableAutoSwitchControls.h"

void MobileDisableAutoSwitchControls::Start() { DisableAutoSwitchControls(); }

void MobileDisableAutoSwitchControls::DisableAutoSwitchControls() {
    // The player is spawned after the HUD; a scene that never hands one over has nothing to hold.
    if (!playerInput) return;
    playerInput->neverAutoSwitchControlSchemes = true;
}
