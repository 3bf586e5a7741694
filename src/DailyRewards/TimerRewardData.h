#pragma once

#include <cstdint>

#include "src/DailyRewards/RewardType.h"

// One timed reward, as the scene data gives it; no code writes it.
struct TimerRewardData {
    std::int32_t rewardCount = 0;   // the amount; not scaled by the world
    std::int32_t timeInterval = 0;  // the clock value from which it can be claimed (s)
    RewardType rewardType = RewardType::Cups;
};
