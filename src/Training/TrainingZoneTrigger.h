#pragma once

#include "engine/Core/Component.h"
#include "engine/Core/Event.h"
#include "engine/Core/Object.h"
#include "engine/Physics/ITriggerHandler.h"

class HUD;
class ThirdPersonController;

// The volume beside a training machine. Walking in turns the player's kick layer on, makes the
// player face the zone and opens the HUD training panel; walking out undoes that and saves
// "GameData". It does not filter what crosses it: once the player's controller is known, any
// collider entering or leaving runs these steps for the player.
class TrainingZoneTrigger : public engine::Component, public engine::ITriggerHandler {
public:
    engine::Hook<> OnEnter;  // raised after the enter steps (the scene binds the machine's TryTraining)
    engine::Hook<> OnExit;   // raised during the exit steps, before the save

    // Takes the HUD from GameManager.
    void Start() override;

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    // Caches the controller of the entering collider's own object, unless one is cached and alive.
    void GetController(engine::Collider& other);
    HUD* Hud();

    engine::Ref<ThirdPersonController> _controller;  // the player's controller, cached on the first entry that has one
    engine::Ref<HUD> _hud;                           // whose training panel the zone opens
};
