#pragma once

#include <cstdint>

#include "engine/Core/Component.h"

// The enemy of a fight zone, on the zone's own object: what the enemy bar starts from and what
// each enemy hit costs the player. Data only.
class Enemy : public engine::Component {
public:
    // Scene data.
    std::int64_t health = 100;  // full health, loaded into the enemy bar at every fight start
    std::int32_t damage = 10;   // what the player's health loses on each enemy hit
};
