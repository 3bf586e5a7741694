/*
 * Fills in one day's amount, icon and highlight. The highlight is held only in the frame image:
 * DrawValues sets its flag and IsActive reads it back.
 */
#include "src/DailyRewards/RewardItem.h"

#include <string>

#include "src/DailyRewards/DailyReward.h"
#include "src/core/GameManager.h"

void RewardItem::DrawValues(DailyReward& rewardTimer, bool isActive) {
    _rewardText->text = std::to_string(RewardValue());
    _rewardImage->sprite = rewardTimer.GetSprite(RewardType());
    _activeFrame->SetEnabled(isActive);
}

bool RewardItem::IsActive() const { return _activeFrame && _activeFrame->enabled(); }

std::int32_t RewardItem::RewardValue() const {
    // Wraps like the 32-bit product it is, never undefined.
    const auto factor = static_cast<std::uint32_t>(GameManager::Instance().indexCurrentWorld) + 1u;
    // In world index 2 the factor is 3, so a count of 50 pays 150.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(_rewardData.rewardCount) * factor);
}
