/*
 * Kills on trigger entry; the PlayerDie is looked up each time, so the zone keeps no state.
 */
#include "src/player/DeadZone.h"

#include "engine/Core/GameObject.h"
#include "engine/Physics/Collider.h"
#include "src/player/PlayerDie.h"

void DeadZone::OnTriggerEnter(engine::Collider& other) {
    if (PlayerDie* playerDie = other.gameObject().GetComponent<PlayerDie>()) playerDie->Die();
}
