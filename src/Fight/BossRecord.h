#pragma once

#include "engine/Core/Component.h"
#include "src/core/BossType.h"

// Stands for one boss: the scene binds CompleteBoss to the win hook of the boss's fight zone.
class BossRecord : public engine::Component {
public:
    // Scene data.
    BossType bossType = BossType::First;  // the boss this record stands for

    // Records the boss in the game state; a boss already recorded stays recorded once.
    void CompleteBoss();
};
