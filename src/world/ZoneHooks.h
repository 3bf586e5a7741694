#pragma once

#include "engine/Core/Component.h"
#include "engine/Core/Event.h"
#include "engine/Physics/ITriggerHandler.h"

class ThirdPersonController;

// A trigger volume whose entries and exits are designer hooks, raised for any collider. It
// keeps the controller of the first entering object that has one; nothing reads it.
class ZoneHooks : public engine::Component, public engine::ITriggerHandler {
public:
    engine::Hook<> OnEnter;  // raised when any collider enters
    engine::Hook<> OnExit;   // raised when any collider leaves

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    engine::Ref<ThirdPersonController> _controller;
};
