/*
 * Starts the step that matches the saved one after a short delay, and gives derived steps their
 * shared panel handling and final save.
 */
#include "src/Tutorial/Tutorial.h"

#include "src/core/GameManager.h"

void Tutorial::Start() {
    if (GameManager::Instance().tutorialStep != _activeStep) return;
    Invoke("StartTutorial", 0.5f, [this] { StartTutorial(); });
}

void Tutorial::StartTutorial() {
    _tutorialPanel->SetActive(true);
    OnStep.Raise();
}

void Tutorial::GoNext() {
    _tutorialPanel->SetActive(false);
    GameManager::Instance().SaveData();
}
