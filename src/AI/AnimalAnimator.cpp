/*
 * Copies the speed of the agent on this object or a parent to the animator every frame.
 */
#include "src/AI/AnimalAnimator.h"

#include "engine/Core/GameObject.h"

void AnimalAnimator::Start() { _agent = gameObject().GetComponentInParent<engine::NavMeshAgent>(); }

void AnimalAnimator::Update() {
    if (_animator && _agent) _animator->SetFloat("Speed", glm::length(_agent->velocity()));
}
