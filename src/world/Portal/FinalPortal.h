#pragma once

#include "engine/Core/GameObject.h"
#include "engine/UI/Button.h"
#include "src/world/Portal/PortalGate.h"

// The last gate: open once its boss is beaten, it offers a new game instead of a journey.
class FinalPortal : public PortalGate {
public:
    // Scene data.
    engine::Ref<engine::GameObject> newGamePanel;  // offers the new game; hidden until an open attempt
    engine::Ref<engine::Button> newGameButton;     // starts the new game
    engine::Ref<engine::Button> closeButton;       // closes the panel; the game goes on

    // The gate's set-up, then the two panel buttons.
    void Start() override;
    // Drops the subscriptions and the button listeners.
    void OnDestroy() override;

    // Open: the new-game panel, then the ring takes openColor. Locked: as a portal.
    void TryTraining() override;
    // Shows the panel, frees the pointer and stops time.
    void ShowNewGamePanel();

private:
    void StartNewGame();
    void ContinueGame();
    // Hides the panel, captures the pointer and lets time run.
    void HidePanel();
};
