/*
 * Switches the player and the HUD into training mode on entry and back on exit. Both handlers work
 * through the cached controller, so an exit before any successful entry does nothing. Without a
 * HUD the panel step is skipped and the hooks still run.
 */
#include "src/Training/TrainingZoneTrigger.h"

#include "engine/Core/GameObject.h"
#include "engine/Physics/Collider.h"
#include "src/core/GameManager.h"
#include "src/player/ThirdPersonController.h"
#include "src/UI/HUD.h"

void TrainingZoneTrigger::Start() { _hud = GameManager::Instance().hud; }

void TrainingZoneTrigger::OnTriggerEnter(engine::Collider& other) {
    GetController(other);
    if (!_controller) return;

    _controller->SetKickLayer(1.0f);
    _controller->lookTargetObject = &gameObject();
    if (HUD* hud = Hud()) hud->OpenTrainingPanel();
    OnEnter.Raise();
}

void TrainingZoneTrigger::OnTriggerExit(engine::Collider& /*other*/) {
    if (!_controller) return;

    _controller->SetKickLayer(0.0f);
    if (HUD* hud = Hud()) hud->CloseTrainingPanel();
    _controller->lookTargetObject = nullptr;
    OnExit.Raise();
    // Comes last, so changes made by OnExit listeners are in place when the data is saved.
    GameManager::Instance().SaveData();
}

void TrainingZoneTrigger::GetController(engine::Collider& other) {
    if (_controller) return;
    // Stays empty when the object has no such component; the next entry then looks again.
    _controller = other.gameObject().GetComponent<ThirdPersonController>();
}

HUD* TrainingZoneTrigger::Hud() {
    // Physics runs before the start steps: a player standing in the zone at load enters
    // before Start has taken the HUD.
    if (!_hud) _hud = GameManager::Instance().hud;
    return _hud.Get();
}
