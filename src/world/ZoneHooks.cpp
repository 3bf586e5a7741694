#include "src/world/ZoneHooks.h"

#include "engine/Core/GameObject.h"
#include "engine/Physics/Collider.h"
#include "src/player/ThirdPersonController.h"

void ZoneHooks::OnTriggerEnter(engine::Collider& other) {
    // A stored controller that is gone counts as none.
    if (!_controller) _controller = other.gameObject().GetComponent<ThirdPersonController>();
    OnEnter.Raise();
}

void ZoneHooks::OnTriggerExit(engine::Collider& /*other*/) { OnExit.Raise(); }
