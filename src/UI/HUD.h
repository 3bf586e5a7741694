#pragma once

#include "engine/Core/Component.h"
#include "engine/Core/GameObject.h"
#include "engine/UI/Text.h"

class Booster;
class CursorLock;
class FightPanel;
class SettingsView;
class ThirdPersonController;
class UIVirtualButton;
class VirtualButtonsContainer;

// The in-game overlay: counters, pause panel with the settings, training and fight panels, the
// force booster and the two hints that machines and portals switch.
class HUD : public engine::Component {
public:
    // Scene data, never written by code.
    engine::Ref<UIVirtualButton> _continueButton;           // resumes from the pause
    engine::Ref<engine::GameObject> _pausePanel;            // hidden at the start
    engine::Ref<SettingsView> _settingsView;                // inside the pause panel
    engine::Ref<VirtualButtonsContainer> _virtualButtons;   // on-screen controls, shown only on mobile
    engine::Ref<engine::GameObject> _trainingPanel;         // shown while the player stands in a training zone
    engine::Ref<FightPanel> fightPanel;                     // the panel every fight zone uses
    engine::Ref<engine::GameObject> _currencyPanel;         // hidden while the fight panel shows
    engine::Ref<engine::Text> _impactForceText;             // the force counter
    engine::Ref<engine::Text> _cupCounterText;              // the cup counter
    engine::Ref<Booster> _forceBooster;                     // the HUD's force booster
    engine::Ref<engine::GameObject> clickAnimText;          // hint: this machine or portal can be used
    engine::Ref<engine::GameObject> closeAnimText;          // hint: force too low or portal locked

    // Wires input, pause, settings and counters for the player's controller.
    void Construct(ThirdPersonController& controller);
    // The force booster of the HUD.
    const engine::Ref<Booster>& ForceBooster() const { return _forceBooster; }

    void OpenTrainingPanel();
    void CloseTrainingPanel();
    void OpenFightPanel();
    void CloseFightPanel();

    // Leaving the scene or switching the HUD off never leaves time stopped.
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Pause();
    void Continue();

    CursorLock* _cursor = nullptr;  // the root's pointer lock, set by Construct
    bool _isPause = false;          // true while the pause started by Pause is in force
};
