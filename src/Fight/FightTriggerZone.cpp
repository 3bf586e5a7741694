/*
 * Relays trigger contacts to the scene hooks without testing who entered or left; the controller
 * lookup on entry has no say in whether OnEnter is raised.
 */
#include "src/Fight/FightTriggerZone.h"

#include "engine/Core/GameObject.h"
#include "src/player/ThirdPersonController.h"

void FightTriggerZone::OnTriggerEnter(engine::Collider& other) {
    GetController(other);
    OnEnter.Raise();
}

void FightTriggerZone::OnTriggerExit(engine::Collider& /*other*/) { OnExit.Raise(); }

void FightTriggerZone::GetController(engine::Collider& other) {
    if (_controller) return;
    if (ThirdPersonController* controller = other.gameObject().GetComponent<ThirdPersonController>())
        _controller = controller;
}
