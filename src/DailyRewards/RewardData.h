#pragma once

#include <cstdint>

#include "src/DailyRewards/RewardType.h"

// One day of the daily reward, as the scene data gives it; no code writes it.
struct RewardData {
    std::int32_t rewardCount = 0;  // the day's base amount, before the world factor
    std::int32_t levelFactor = 0;  // kept with the record; nothing reads it
    RewardType rewardType = RewardType::Force;
};
