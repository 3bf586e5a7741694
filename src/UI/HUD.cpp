#include "src/UI/HUD.h"

#include "engine/Core/Time.h"
#include "src/core/EntryPoint.h"
#include "src/core/GameManager.h"
#include "src/Fight/FightPanel.h"
#include "src/player/KorvellInputs.h"
#include "src/player/ThirdPersonController.h"
#include "src/player/UIVirtualButton.h"
#include "src/player/VirtualButtonsContainer.h"
#include "src/UI/SettingsView.h"

void HUD::Construct(ThirdPersonController& controller) {
    EntryPoint& root = *EntryPoint::Instance;
    KorvellInputs& input = *controller.gameObject().GetComponent<KorvellInputs>();

    // The continue button acts exactly like the pause key: the controller's toggle consumes it.
    _continueButton->buttonStateOutputEvent.Subscribe(&input, &KorvellInputs::PauseInput);

    if (root.IsMobile()) {
        _virtualButtons->gameObject().SetActive(true);
        _virtualButtons->Construct(engine::Callback<glm::vec2>::Bind(&input, &KorvellInputs::MoveInput),
                                   engine::Callback<glm::vec2>::Bind(&input, &KorvellInputs::LookInput),
                                   engine::Callback<bool>::Bind(&input, &KorvellInputs::JumpInput),
                                   engine::Callback<bool>::Bind(&input, &KorvellInputs::PauseInput));
    }

    controller.OnPause.Subscribe(this, &HUD::Pause);
    controller.OnContinue.Subscribe(this, &HUD::Continue);

    // The settings view's own sensitivity notifications reach no controller yet; the saved value
    // is applied once the controller listens.
    _settingsView->Construct();
    _settingsView->OnSens.Subscribe(&controller, &ThirdPersonController::SetSensitivity);
    _settingsView->ChangeSensitivity(root.Progress()->settings.sensitivity);

    _cursor = &root.Cursor();
    _cursor->Lock();

    GameManager& gameManager = GameManager::Instance();
    gameManager.impactForceText = _impactForceText;
    gameManager.cupCounterText = _cupCounterText;
    gameManager.hud = this;
}

void HUD::OpenTrainingPanel() { _trainingPanel->SetActive(true); }

void HUD::CloseTrainingPanel() { _trainingPanel->SetActive(false); }

void HUD::OpenFightPanel() {
    fightPanel->gameObject().SetActive(true);
    _currencyPanel->SetActive(false);
}

void HUD::CloseFightPanel() {
    fightPanel->gameObject().SetActive(false);
    _currencyPanel->SetActive(true);
}

void HUD::Pause() {
    // Time already stopped belongs to another modal panel; that panel restarts it.
    if (engine::Time::TimeScale() == 0.0f) return;
    _isPause = true;
    engine::Time::SetTimeScale(0.0f);
    _pausePanel->SetActive(true);
    _cursor->Unlock();
}

void HUD::Continue() {
    if (!_isPause) return;
    _isPause = false;
    engine::Time::SetTimeScale(1.0f);
    _pausePanel->SetActive(false);
    // Back to the pointer state the pause found: a fight or a panel with buttons keeps it free.
    _cursor->TryLock();
}

void HUD::OnDisable() { engine::Time::SetTimeScale(1.0f); }

void HUD::OnDestroy() { engine::Time::SetTimeScale(1.0f); }
