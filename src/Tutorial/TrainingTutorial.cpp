/*
 * Runs the training step by comparing each reported force with the required one, until GoNext
 * hands over to the next step.
 */
#include "src/Tutorial/TrainingTutorial.h"

#include <string>

#include "src/core/GameManager.h"

void TrainingTutorial::StartTutorial() {
    Tutorial::StartTutorial();
    _pathRenderer->SetTarget(*_target);
    _pathRenderer->gameObject().SetActive(true);
    // Checks the present force at once, as it may already suffice; GoNext then runs inside this
    // call.
    UpdateForce(GameManager::Instance().impactForce);
    // A step finished by the check above must not subscribe, because GoNext has already
    // unsubscribed and a later force change would end the step again.
    if (!_done) GameManager::Instance().OnForceUpdate.Subscribe(this, &TrainingTutorial::UpdateForce);
}

void TrainingTutorial::OnDestroy() {
    if (GameManager* gameManager = GameManager::LiveInstance())
        gameManager->OnForceUpdate.Unsubscribe(this, &TrainingTutorial::UpdateForce);
}

void TrainingTutorial::UpdateForce(std::int64_t force) {
    if (force >= _requiredForce) {
        GoNext();
        return;
    }
    _pointsText->text = std::to_string(force) + "/" + std::to_string(_requiredForce);
}

void TrainingTutorial::GoNext() {
    _done = true;
    _pathRenderer->gameObject().SetActive(false);
    GameManager::Instance().OnForceUpdate.Unsubscribe(this, &TrainingTutorial::UpdateForce);
    _nextTutorial->StartTutorial();
    GameManager::Instance().tutorialStep = TutorialStep::Fight;
    Tutorial::GoNext();
}
