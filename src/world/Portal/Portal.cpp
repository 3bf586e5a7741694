/*
 * Tests the boss first: a locked gate refuses, an open one calls Travel before colouring its ring.
 */
#include "src/world/Portal/Portal.h"

#include "src/core/GameManager.h"

void Portal::TryTraining() {
    if (!CheckBossCompleted()) {
        RefuseAttempt();
        return;
    }
    GameManager::Instance().Travel(indexWorld);
    SetCircleColor(openColor);
}
