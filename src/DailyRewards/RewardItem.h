#pragma once

#include <cstdint>

#include "engine/Core/Component.h"
#include "engine/Core/Object.h"
#include "engine/UI/Image.h"
#include "engine/UI/Text.h"
#include "src/DailyRewards/RewardData.h"

class DailyReward;

// One day of the daily-reward panel.
class RewardItem : public engine::Component {
public:
    // Scene data.
    RewardData _rewardData;                     // the day's record
    engine::Ref<engine::Text> _rewardText;      // the amount
    engine::Ref<engine::Image> _rewardImage;    // the icon of the reward kind
    engine::Ref<engine::Image> _activeFrame;    // enabled on the day that a claim pays

    // Shows the amount with the world factor, the icon and the highlight.
    void DrawValues(DailyReward& rewardTimer, bool isActive);

    // The highlight frame's enabled flag.
    bool IsActive() const;
    // rewardCount × (current world + 1), in 32-bit arithmetic, at each read.
    std::int32_t RewardValue() const;
    ::RewardType RewardType() const { return _rewardData.rewardType; }
};
