/*
 * Ties a collider component's life to its body in the physics world: enabling adds it, disabling
 * removes it, and shape or trigger changes refresh it. Each of these steps is skipped when System
 * finds no PhysicsSystem.
 */
#include "engine/Physics/Collider.h"

#include "engine/Core/Engine.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Scene.h"
#include "engine/Physics/PhysicsSystem.h"
#include "engine/Physics/Rigidbody.h"

namespace engine {

void Collider::SetIsTrigger(bool isTrigger) {
    if (_isTrigger == isTrigger) return;
    _isTrigger = isTrigger;
    ShapeChanged();
}

Rigidbody* Collider::attachedRigidbody() const {
    Rigidbody* body = gameObject().GetComponent<Rigidbody>();
    // A Rigidbody that is present but not live counts as none.
    return body && body->IsLive() ? body : nullptr;
}

ColliderShape Collider::WorldShape() const { return LocalShape().Scaled(transform().LossyScale()); }

void Collider::OnEnable() {
    if (PhysicsSystem* physics = System()) physics->AddCollider(*this);
}

void Collider::OnDisable() {
    if (PhysicsSystem* physics = System()) physics->RemoveCollider(*this);
}

void Collider::OnDestroy() {
    if (PhysicsSystem* physics = System()) physics->ForgetCollider(*this);
}

void Collider::ShapeChanged() {
    // Without a handle there is no body to refresh, so the new setting is only stored.
    if (!_handle) return;
    if (PhysicsSystem* physics = System()) physics->RefreshCollider(*this);
}

PhysicsSystem* Collider::System() const { return gameObject().scene().engine().GetSystem<PhysicsSystem>(); }

}  // namespace engine
