#pragma once

#include "engine/Core/Component.h"
#include "engine/Physics/ITriggerHandler.h"

// A trigger volume that kills what enters it: only a collider whose own object carries a
// PlayerDie, never one whose PlayerDie sits on a parent or child.
class DeadZone : public engine::Component, public engine::ITriggerHandler {
public:
    // Calls PlayerDie::Die on the entering collider's own object, if it has one.
    void OnTriggerEnter(engine::Collider& other) override;
};
