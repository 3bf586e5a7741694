/*
 * Runs the belt-shop step: it aims the guide line at the target, then treats a purchase of any
 * listed belt as the end of the step.
 */
#include "src/Tutorial/ShopTutorial.h"

#include "src/core/GameManager.h"

void ShopTutorial::StartTutorial() {
    Tutorial::StartTutorial();
    _pathRenderer->SetTarget(*_target);
    _pathRenderer->gameObject().SetActive(true);
    for (const auto& belt : _belts)
        if (belt) belt->OnBuy.Subscribe(this, &ShopTutorial::BuyBelt);
    _listening = true;
}

void ShopTutorial::OnDestroy() { Unsubscribe(); }

void ShopTutorial::BuyBelt() { GoNext(); }

void ShopTutorial::GoNext() {
    // The base GoNext saves, so the new step value has to be set before it is called.
    _nextTutorial->StartTutorial();
    GameManager::Instance().tutorialStep = TutorialStep::Reward;
    Unsubscribe();
    Tutorial::GoNext();
}

void ShopTutorial::Unsubscribe() {
    // GoNext and OnDestroy both come here; the flag makes the second call do nothing.
    if (!_listening) return;
    _listening = false;
    // A belt item gone with its scene holds nothing of this step any more.
    for (const auto& belt : _belts)
        if (belt) belt->OnBuy.Unsubscribe(this, &ShopTutorial::BuyBelt);
}
