#pragma once

#include "engine/Core/Component.h"
#include "engine/Core/Event.h"
#include "engine/UI/Button.h"
#include "src/core/IRunner.h"

class SettingsView;

// The menu scene's controller: a new game, continue, a one-time rewarded claim and the
// settings panel.
class Menu : public engine::Component, public IRunner {
public:
    // Scene data.
    engine::Ref<engine::Button> _newGameButton;   // starts a new game
    engine::Ref<engine::Button> _continueButton;  // continues as saved
    engine::Ref<engine::Button> _claimButton;     // the rewarded claim, once per menu
    engine::Ref<SettingsView> _settingsView;      // the menu's settings panel
    engine::Hook<> OnRewarded;                    // raised when the claim's advertisement completes

    // Wires the buttons and the settings panel and starts the music; once, when the menu opens.
    void Run() override;

private:
    // Loads the gameplay scene as saved.
    void ContinueGame();
    // Clears the checkpoint progress, then loads the gameplay scene.
    void StartNewGame();
    // Uses up the claim and asks for the rewarded advertisement.
    void Claim();
    // The advertisement's reward: the listeners grant it, then "Progress" is written.
    void AddCurrency();
    // Writes "Progress".
    static void Save();
};
