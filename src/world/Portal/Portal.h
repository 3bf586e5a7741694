#pragma once

#include <cstdint>

#include "src/world/Portal/PortalGate.h"

// A gate to another world: open once its boss is beaten, it takes the player to indexWorld.
class Portal : public PortalGate {
public:
    // Scene data: the world it leads to, a position in GameManager::world.
    std::int32_t indexWorld = 0;

    // Open: travels, then the ring takes openColor. Locked: the close hint and the close colour.
    void TryTraining() override;
};
