/*
 * Looks up the agent and the player's transform once, then gives the agent a fresh destination on
 * each frame.
 */
#include "src/AI/NM_mover.h"

#include "engine/Core/GameObject.h"
#include "src/core/GameManager.h"
#include "src/player/ThirdPersonController.h"

void NM_mover::Start() {
    meshAgent = gameObject().GetComponent<engine::NavMeshAgent>();
    // Without a player controller at this moment target stays null, and Update sends no
    // destination.
    if (auto& controller = GameManager::Instance().thirdPersonController) target = &controller->transform();
    if (meshAgent) meshAgent->stoppingDistance = FollowDistance;
}

void NM_mover::Update() {
    if (canChase && canMove && meshAgent && target) meshAgent->SetDestination(target->Position());
}
