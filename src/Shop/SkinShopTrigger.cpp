/*
 * Moves the player to a pose inside the booth and back out to another, switching controller and
 * pointer to match. The player is bound from Start or from a trigger entry, whichever comes first,
 * and a controller already held is kept. Both poses must be set before EnterShop or ExitShop runs,
 * since each reads its pose directly.
 */
#include "src/Shop/SkinShopTrigger.h"

#include "engine/Core/GameObject.h"
#include "src/core/EntryPoint.h"
#include "src/core/GameManager.h"
#include "src/player/ThirdPersonController.h"
#include "src/UI/HUD.h"

void SkinShopTrigger::SetPoses(engine::Transform& enter, engine::Transform& exit) {
    _enter = &enter;
    _exit = &exit;
}

void SkinShopTrigger::SetPlayer(engine::CharacterController& controller, engine::Animator& animator) {
    _controller = &controller;
    _animator = &animator;
}

void SkinShopTrigger::SetHUD(HUD& hud) { _hud = &hud; }

void SkinShopTrigger::Start() { BindPlayer(); }

void SkinShopTrigger::BindPlayer() {
    if (_controller) return;
    const engine::Ref<ThirdPersonController>& player = GameManager::Instance().thirdPersonController;
    if (!player) return;
    SetPlayer(*player->gameObject().GetComponent<engine::CharacterController>(), *player->_animator);
    if (const engine::Ref<HUD>& hud = GameManager::Instance().hud) SetHUD(*hud);
}

void SkinShopTrigger::OnTriggerEnter(engine::Collider& /*other*/) {
    // Physics runs before the start steps.
    BindPlayer();
    if (_controller) EnterShop();
}

void SkinShopTrigger::EnterShop() {
    _animator->SetFloat("Speed", 0.0f);
    // Off before the body is moved, and in ExitShop on again only after the move, so the
    // controller is not active while the pose is written.
    _controller->SetEnabled(false);
    EntryPoint::Instance->Cursor().Unlock();
    engine::Transform& body = _controller->gameObject().transform();
    body.SetPosition(_enter->Position());
    body.SetRotation(_enter->Rotation());
    OnShopEnter.Raise();
}

void SkinShopTrigger::ExitShop() {
    EntryPoint::Instance->Cursor().Lock();
    engine::Transform& body = _controller->gameObject().transform();
    body.SetPosition(_exit->Position());
    body.SetRotation(_exit->Rotation());
    _controller->SetEnabled(true);
    OnShopExit.Raise();
}
