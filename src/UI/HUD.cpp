#include "src/UI/HUD.h"

#include "engine/Core/Time.h"
#include "src/Fight/FightPanel.h"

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

void HUD::OnDisable() { engine::Time::SetTimeScale(1.0f); }

void HUD::OnDestroy() { engine::Time::SetTimeScale(1.0f); }
