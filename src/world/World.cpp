/*
 * Opens and closes the welcome panel, with closing undoing the cursor, time scale and panel
 * changes of opening, and forwards travel to GameManager.
 */
#include "src/world/World.h"

#include "engine/Core/Time.h"
#include "src/core/EntryPoint.h"
#include "src/core/GameManager.h"
#include "src/Infrastructure/AdController.h"
#include "src/player/ThirdPersonController.h"

void World::Welcome() {
    EntryPoint::Instance->Cursor().Unlock();
    engine::Time::SetTimeScale(0.0f);
    panelWorld->SetActive(true);
}

void World::ClosePanelWorld() {
    // Welcome does not touch this flag; closing clears it whoever set it.
    GameManager::Instance().thirdPersonController->pause = false;
    EntryPoint::Instance->Cursor().Lock();
    engine::Time::SetTimeScale(1.0f);
    panelWorld->SetActive(false);
    EntryPoint::Instance->AdController().ShowInterstitial();
}

void World::Travel(std::int32_t indexWorld) { GameManager::Instance().Travel(indexWorld); }
