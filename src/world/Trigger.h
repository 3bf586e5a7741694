#pragma once

#include "engine/Core/Component.h"
#include "engine/Core/Event.h"
#include "engine/Physics/ITriggerHandler.h"

// Turns every entry into its trigger volume into a designer hook. No filter: the player, a bot
// or any other collider raises it, on every entry; leaving does nothing.
class Trigger : public engine::Component, public engine::ITriggerHandler {
public:
    engine::Hook<> OnEnter;  // raised when any collider enters the volume

    void OnTriggerEnter(engine::Collider& other) override;
};
