#pragma once

#include "engine/Animation/Animator.h"
#include "engine/Core/Component.h"
#include "engine/Core/Event.h"
#include "engine/Core/Transform.h"
#include "engine/Physics/CharacterController.h"
#include "engine/Physics/ITriggerHandler.h"

class HUD;

// A booth at a shop: entering parks the player at a fixed pose with the capsule off and the
// pointer free; ExitShop lets the player out again.
class SkinShopTrigger : public engine::Component, public engine::ITriggerHandler {
public:
    // Scene data.
    engine::Ref<engine::CharacterController> _controller;  // switched off inside; its object is moved
    engine::Ref<engine::Animator> _animator;               // "Speed" becomes 0 on entry
    engine::Ref<HUD> _hud;                                 // stored only
    engine::Hook<> OnShopEnter;                            // raised at the end of the entry
    engine::Hook<> OnShopExit;                             // raised at the end of the exit

    // The poses inside and outside the booth (scene data).
    void SetPoses(engine::Transform& enter, engine::Transform& exit);
    void SetPlayer(engine::CharacterController& controller, engine::Animator& animator);
    void SetHUD(HUD& hud);

    // The player is made after the scene, so a booth without a player takes the game's one.
    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;

    // Parks the player inside.
    void EnterShop();
    // Lets the player out.
    virtual void ExitShop();

private:
    void BindPlayer();

    engine::Ref<engine::Transform> _enter;
    engine::Ref<engine::Transform> _exit;
};
