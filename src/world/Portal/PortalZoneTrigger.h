#pragma once

#include "engine/Core/Component.h"
#include "engine/Core/Event.h"
#include "engine/Physics/ITriggerHandler.h"

class ThirdPersonController;

// A portal's trigger volume: raises its hooks for any collider that enters or leaves.
class PortalZoneTrigger : public engine::Component, public engine::ITriggerHandler {
public:
    engine::Hook<> OnEnter;  // raised when any collider enters
    engine::Hook<> OnExit;   // raised when any collider leaves

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    engine::Ref<ThirdPersonController> _controller;  // the first entering controller; nothing reads it
};
