/*
 * Raises the enter and exit hooks for any collider, and keeps the first controller it finds on an
 * entering object.
 */
#include "src/world/Portal/PortalZoneTrigger.h"

#include "engine/Core/GameObject.h"
#include "engine/Physics/Collider.h"
#include "src/player/ThirdPersonController.h"

void PortalZoneTrigger::OnTriggerEnter(engine::Collider& other) {
    if (!_controller) _controller = other.gameObject().GetComponent<ThirdPersonController>();
    OnEnter.Raise();
}

void PortalZoneTrigger::OnTriggerExit(engine::Collider& /*other*/) { OnExit.Raise(); }
