#pragma once

#include "engine/Core/Component.h"
#include "engine/Input/Actions/PlayerInput.h"

// Keeps the player's input component on its control scheme: on a touch screen the mouse and
// the fingers would otherwise flip it back and forth. It sits with the on-screen controls, so
// it acts only where they are shown.
class MobileDisableAutoSwitchControls : public engine::Component {
public:
    // Scene data: the per-player input component to hold still.
    engine::Ref<engine::PlayerInput> playerInput;

    // Runs DisableAutoSwitchControls once before the first frame.
    void Start() override;
    // Tells playerInput never to switch control schemes by itself.
    void DisableAutoSwitchControls();
};
