/*
 * Adds a panel with two buttons to the shared gate behaviour. An attempt on an open gate shows the
 * panel and pauses scaled time; either button goes through HidePanel, which undoes both.
 */
#include "src/world/Portal/FinalPortal.h"

#include "engine/Core/Time.h"
#include "src/core/EntryPoint.h"
#include "src/core/GameManager.h"

void FinalPortal::Start() {
    // The base call is needed for the boss test and the GameManager subscriptions.
    PortalGate::Start();
    newGameButton->onClick.Subscribe(this, &FinalPortal::StartNewGame);
    closeButton->onClick.Subscribe(this, &FinalPortal::ContinueGame);
}

void FinalPortal::OnDestroy() {
    PortalGate::OnDestroy();
    // A button may already be gone at this point, so each is tested first.
    if (newGameButton) newGameButton->onClick.Unsubscribe(this, &FinalPortal::StartNewGame);
    if (closeButton) closeButton->onClick.Unsubscribe(this, &FinalPortal::ContinueGame);
}

void FinalPortal::TryTraining() {
    if (!CheckBossCompleted()) {
        RefuseAttempt();
        return;
    }
    ShowNewGamePanel();
    SetCircleColor(openColor);
}

void FinalPortal::ShowNewGamePanel() {
    newGamePanel->SetActive(true);
    EntryPoint::Instance->Cursor().Unlock();
    engine::Time::SetTimeScale(0.0f);
}

void FinalPortal::StartNewGame() {
    // Closing first puts the time scale back to 1, so the new game does not begin with time
    // stopped.
    HidePanel();
    GameManager::Instance().StartNewGame();
}

void FinalPortal::ContinueGame() { HidePanel(); }

void FinalPortal::HidePanel() {
    newGamePanel->SetActive(false);
    EntryPoint::Instance->Cursor().Lock();
    engine::Time::SetTimeScale(1.0f);
}
