/*
 * Stores a rigid body's settings and passes changes on to the PhysicsSystem while _body names a
 * body. Setting changes go through Refresh, which has that body rebuilt; without one the values
 * simply wait in the fields. Velocities come from the simulation while there is a body and from
 * the fields otherwise.
 */
#include "engine/Physics/Rigidbody.h"

#include <algorithm>

#include "engine/Core/Engine.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Scene.h"
#include "engine/Physics/PhysicsSystem.h"

namespace engine {

namespace {
constexpr float kMinimumMass = 1e-4f;  // kg
}

void Rigidbody::SetMass(float mass) {
    // Bullet treats mass 0 as a static body, so zero and negative values are raised to the
    // minimum.
    _mass = std::max(mass, kMinimumMass);
    Refresh();
}

void Rigidbody::SetIsKinematic(bool isKinematic) {
    if (_isKinematic == isKinematic) return;
    _isKinematic = isKinematic;
    Refresh();
}

void Rigidbody::SetUseGravity(bool useGravity) {
    if (_useGravity == useGravity) return;
    _useGravity = useGravity;
    Refresh();
}

void Rigidbody::SetDrag(float drag) {
    _drag = std::max(drag, 0.0f);
    Refresh();
}

void Rigidbody::SetAngularDrag(float angularDrag) {
    _angularDrag = std::max(angularDrag, 0.0f);
    Refresh();
}

glm::vec3 Rigidbody::velocity() const {
    PhysicsSystem* physics = System();
    // The field can be out of date while a body exists, because the simulation changes only its
    // own copy; it is refreshed when the body is given up.
    return _body && physics ? physics->BodyVelocity(_body) : _velocity;
}

void Rigidbody::SetVelocity(glm::vec3 velocity) {
    _velocity = velocity;
    if (PhysicsSystem* physics = System(); _body && physics) physics->SetBodyVelocity(_body, velocity);
}

glm::vec3 Rigidbody::angularVelocity() const {
    PhysicsSystem* physics = System();
    return _body && physics ? physics->BodyAngularVelocity(_body) : _angularVelocity;
}

void Rigidbody::SetAngularVelocity(glm::vec3 angularVelocity) {
    _angularVelocity = angularVelocity;
    if (PhysicsSystem* physics = System(); _body && physics) physics->SetBodyAngularVelocity(_body, angularVelocity);
}

void Rigidbody::AddForce(glm::vec3 force, ForceMode mode) {
    // Unlike a velocity, a force is not kept for later: without a body it is lost.
    if (PhysicsSystem* physics = System(); _body && physics) physics->AddBodyForce(_body, force, mode);
}

bool Rigidbody::IsSleeping() const {
    PhysicsSystem* physics = System();
    return !_body || !physics || physics->IsBodySleeping(_body);
}

void Rigidbody::OnEnable() {
    if (PhysicsSystem* physics = System()) physics->AttachRigidbody(*this);
}

void Rigidbody::OnDisable() {
    if (PhysicsSystem* physics = System()) physics->DetachRigidbody(*this);
}

// Goes through the engine that owns this object's scene, whereas PhysicsSystem::Find uses the
// current engine.
PhysicsSystem* Rigidbody::System() const { return gameObject().scene().engine().GetSystem<PhysicsSystem>(); }

void Rigidbody::Refresh() {
    if (PhysicsSystem* physics = System(); _body && physics) physics->RefreshRigidbody(*this);
}

}  // namespace engine
