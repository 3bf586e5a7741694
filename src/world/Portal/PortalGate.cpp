/*
 * Decides whether a gate is open by looking for its boss in GameManager's list, and keeps the
 * label in step through two events. A beaten boss triggers a new look at the list, while a new
 * game shows the label again. Derived gates use the same test and refusal in TryTraining.
 */
#include "src/world/Portal/PortalGate.h"

#include <algorithm>

#include <glm/glm.hpp>

#include "engine/Core/GameObject.h"
#include "src/core/GameManager.h"
#include "src/UI/HUD.h"

void PortalGate::Start() {
    ReturnDefaultColor();
    // Catches a boss beaten before this gate started, for which no event will come.
    TryUnlock(needToOpenWorld);
    GameManager& gameManager = GameManager::Instance();
    gameManager.OnBossCompleted.Subscribe(this, &PortalGate::TryUnlock);
    gameManager.OnNewGame.Subscribe(this, &PortalGate::Lock);
    // Kept so that OnDestroy unsubscribes from the same object without asking for the instance
    // again.
    _gameManager = &gameManager;
}

void PortalGate::OnDestroy() {
    if (!_gameManager) return;
    _gameManager->OnBossCompleted.Unsubscribe(this, &PortalGate::TryUnlock);
    _gameManager->OnNewGame.Unsubscribe(this, &PortalGate::Lock);
    _gameManager = nullptr;
}

void PortalGate::ReturnDefaultColor() { SetCircleColor(defaultColor); }

bool PortalGate::CheckBossCompleted() const {
    const auto& bosses = GameManager::Instance().completedBosses;
    return std::find(bosses.begin(), bosses.end(), needToOpenWorld) != bosses.end();
}

void PortalGate::TryUnlock(BossType /*bossType*/) {
    // Any boss's defeat leads here, but the label is hidden only if this gate's own boss is in the
    // list.
    if (CheckBossCompleted()) label->gameObject().SetActive(false);
}

void PortalGate::Lock() { label->gameObject().SetActive(true); }

void PortalGate::RefuseAttempt() {
    HUD& hud = *GameManager::Instance().hud;
    hud.clickAnimText->SetActive(false);
    hud.closeAnimText->SetActive(true);
    SetCircleColor(closeColor);
}

// Maps bytes to the 0 to 1 range: 255 becomes 1.0 and 51 becomes 0.2.
void PortalGate::SetCircleColor(glm::u8vec4 color) { circle->material.color = glm::vec4(color) / 255.0f; }
