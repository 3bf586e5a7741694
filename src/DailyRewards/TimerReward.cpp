/*
 * Runs a clock and a panel side by side. The clock raises OnTick with its new value, and the panel
 * opens from the chest's trigger and closes from its button. Claim pays into GameManager and then
 * tells the OnClaim listeners.
 */
#include "src/DailyRewards/TimerReward.h"

#include "engine/Core/Time.h"
#include "src/Infrastructure/AudioPooler.h"
#include "src/core/EntryPoint.h"
#include "src/core/GameManager.h"
#include "src/world/Trigger.h"

void TimerReward::Start() {
    _closeButton->onClick.Subscribe(this, &TimerReward::HideRewardPanel);
    _chestTrigger->OnEnter.Subscribe(this, &TimerReward::ShowRewardPanel);
    StartRoutine(Timing());
}

// Raises no tick itself, so OnTick listeners first see the change at the next tick, as 61.
void TimerReward::ForceSetTimer() { _timer = 60.0f; }

void TimerReward::Claim(std::int32_t rewardValue, RewardType rewardType) {
    switch (rewardType) {
        case RewardType::Cups: GameManager::Instance().AddCups(rewardValue); break;
        case RewardType::Force: GameManager::Instance().AddForce(rewardValue); break;
    }
    EntryPoint::Instance->AudioPooler().PlaySound(SoundType::TakeCoin);
    OnClaim.Raise();
}

std::string TimerReward::GetSprite(RewardType rewardType) const {
    for (const RewardSprite& entry : _sprites)
        if (entry.rewardType == rewardType) return entry.sprite;
    return {};
}

void TimerReward::ShowRewardPanel() {
    engine::Time::SetTimeScale(0.0f);
    EntryPoint::Instance->Cursor().Unlock();
    _rewardPanel->SetActive(true);
}

void TimerReward::HideRewardPanel() {
    engine::Time::SetTimeScale(1.0f);
    EntryPoint::Instance->Cursor().Lock();
    _rewardPanel->SetActive(false);
}

engine::Routine TimerReward::Timing() {
    for (;;) {
        // The open panel sets the time scale to 0, and a scaled wait would stand still for as long
        // as it is shown.
        co_await engine::WaitForSecondsRealtime(1.0f);
        _timer += 1.0f;
        OnTick.Raise(_timer);
    }
}
