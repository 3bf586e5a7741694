/*
 * Remembers the controller that entered and moves it every frame until a controller leaves.
 */
#include "src/world/Obstacles/MoveForce.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Time.h"
#include "engine/Physics/Collider.h"

void MoveForce::OnTriggerEnter(engine::Collider& other) {
    _player = other.gameObject().GetComponent<engine::CharacterController>();
}

void MoveForce::OnTriggerExit(engine::Collider& other) {
    if (other.gameObject().GetComponent<engine::CharacterController>()) _player = nullptr;
}

void MoveForce::Update() {
    // Scaled by frame time: a force of 3 along an axis asks for 0.06 m in a 0.02 s frame.
    if (_player) _player->Move(force * engine::Time::DeltaTime());
}
