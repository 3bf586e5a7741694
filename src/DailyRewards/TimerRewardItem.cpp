/*
 * Takes one timed reward from waiting to claimable to gone. Each tick of the chest's clock redraws
 * the time left; once the interval is reached the button replaces the timer, and a press pays
 * through TimerReward and destroys the item.
 */
#include "src/DailyRewards/TimerRewardItem.h"

#include <string>

#include "engine/Core/SceneApi.h"
#include "src/DailyRewards/TimerReward.h"
#include "src/core/DataExtentions.h"

void TimerRewardItem::Start() {
    _rewardText->text = std::to_string(_rewardData.rewardCount);
    _rewardImage->sprite = _timerReward->GetSprite(_rewardData.rewardType);
    _rewardButton->onClick.Subscribe(this, &TimerRewardItem::Claim);
    _timerReward->OnTick.Subscribe(this, &TimerRewardItem::DrawTime);
}

void TimerRewardItem::OnDestroy() {
    // The chest outlives a claimed item.
    if (_timerReward) _timerReward->OnTick.Unsubscribe(this, &TimerRewardItem::DrawTime);
}

void TimerRewardItem::DrawTime(float time) {
    // Ticks keep coming until OnDestroy, also after the button has appeared.
    if (_isActive) return;
    _timerText->text = DataExtentions::ToTime(static_cast<float>(_rewardData.timeInterval) - time);
    // With an interval of 60, tick 59 shows 1 s left and tick 60 switches to the button.
    if (time >= static_cast<float>(_rewardData.timeInterval)) ActivateRewardButton();
}

void TimerRewardItem::ActivateRewardButton() {
    if (_isActive) return;
    _isActive = true;
    if (engine::Transform* parent = _timerText->transform().Parent()) parent->gameObject().SetActive(false);
    _rewardButton->gameObject().SetActive(true);
}

void TimerRewardItem::Claim() {
    // Switched off before paying, so a further press cannot claim the same reward again.
    _rewardButton->interactable = false;
    _timerReward->Claim(_rewardData.rewardCount, _rewardData.rewardType);
    engine::Destroy(*this);
}
