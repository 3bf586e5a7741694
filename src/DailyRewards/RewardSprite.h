#pragma once

#include <string>

#include "src/DailyRewards/RewardType.h"

// The icon of one kind of reward, as the scene sets it.
struct RewardSprite {
    RewardType rewardType = RewardType::Force;
    std::string sprite;  // picture name
};
