#pragma once

#include "engine/Core/Component.h"
#include "engine/Physics/ITriggerHandler.h"

// A volume on a platform: a capsule character controller inside it becomes its child, so the
// player rides along; leaving puts the character back where it came from in the hierarchy.
class ParentController : public engine::Component, public engine::ITriggerHandler {
public:
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
};
