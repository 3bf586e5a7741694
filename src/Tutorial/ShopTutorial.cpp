#include "src/Tutorial/ShopTutorial.h"

#include "src/core/GameManager.h"

namespace {
engine::Callback<> Bought(ShopTutorial* step, void (ShopTutorial::*method)()) {
    return engine::Callback<>::Bind(step, method);
}
}  // namespace

void ShopTutorial::StartTutorial() {
    Tutorial::StartTutorial();
    _pathRenderer->SetTarget(*_target);
    _pathRenderer->gameObject().SetActive(true);
    for (const BeltPurchase& belt : _belts) belt.subscribe(Bought(this, &ShopTutorial::BuyBelt));
    _listening = true;
}

void ShopTutorial::OnDestroy() { Unsubscribe(); }

void ShopTutorial::BuyBelt() { GoNext(); }

void ShopTutorial::GoNext() {
    _nextTutorial->StartTutorial();
    GameManager::Instance().tutorialStep = TutorialStep::Reward;
    Unsubscribe();
    Tutorial::GoNext();
}

void ShopTutorial::Unsubscribe() {
    if (!_listening) return;
    _listening = false;
    for (const BeltPurchase& belt : _belts) belt.unsubscribe(Bought(this, &ShopTutorial::BuyBelt));
}
