/*
 * Shows the guide line and waits on OnCupsUpdate, whose first raise ends the step. The
 * subscription is dropped in GoNext or, if the object goes first, in OnDestroy.
 */
#include "src/Tutorial/FightTutorial.h"

#include "src/core/GameManager.h"

void FightTutorial::StartTutorial() {
    Tutorial::StartTutorial();
    _pathRenderer->SetTarget(*_target);
    _pathRenderer->gameObject().SetActive(true);
    GameManager::Instance().OnCupsUpdate.Subscribe(this, &FightTutorial::UpdateCups);
}

void FightTutorial::OnDestroy() {
    if (GameManager* gameManager = GameManager::LiveInstance())
        gameManager->OnCupsUpdate.Unsubscribe(this, &FightTutorial::UpdateCups);
}

void FightTutorial::UpdateCups() { GoNext(); }

void FightTutorial::GoNext() {
    _pathRenderer->gameObject().SetActive(false);
    // Dropped before the next step starts, so later cup updates cannot end this step again.
    GameManager::Instance().OnCupsUpdate.Unsubscribe(this, &FightTutorial::UpdateCups);
    _nextTutorial->StartTutorial();
    GameManager::Instance().tutorialStep = TutorialStep::Shop;
    Tutorial::GoNext();
}
