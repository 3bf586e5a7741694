#pragma once

#include "engine/Core/Component.h"
#include "engine/Core/Event.h"
#include "engine/Physics/Collider.h"
#include "engine/Physics/ITriggerHandler.h"

class ThirdPersonController;

// The trigger volume of a fight zone: any collider entering or leaving raises a hook; the scene
// binds OnEnter to the zone's fight start.
class FightTriggerZone : public engine::Component, public engine::ITriggerHandler {
public:
    // Scene data.
    engine::Hook<> OnEnter;  // raised whenever a collider enters the volume
    engine::Hook<> OnExit;   // raised whenever a collider leaves the volume

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    // Keeps the entering object's controller while none is kept yet.
    void GetController(engine::Collider& other);

    engine::Ref<ThirdPersonController> _controller;  // the first entering player's; read by nothing
};
