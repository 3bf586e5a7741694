/*
 * Decides at scene start whether a reward is due and handles its claim. Start compares the stored
 * claim time with the wall clock, then either opens the panel or counts down the rest of the wait.
 * Claim pays the highlighted item, stores the new time and count, lets the game run again and
 * starts a full wait. The stored record is the shared state: its counter picks the day and its
 * time decides when the next one is due.
 */
#include "src/DailyRewards/DailyReward.h"

#include <algorithm>
#include <optional>

#include "engine/Core/Engine.h"
#include "engine/Core/Time.h"
#include "engine/Log/Log.h"
#include "engine/Platform/Culture.h"
#include "src/Infrastructure/AudioPooler.h"
#include "src/core/EntryPoint.h"
#include "src/core/GameManager.h"

namespace {

RewardProgress& Record() { return EntryPoint::Instance->Progress()->rewardProgress; }

}  // namespace

void DailyReward::Start() {
    _claimButton->onClick.Subscribe(this, &DailyReward::Claim);
    // Comes before the panel can be drawn, because the counter picks the highlighted day.
    ClampRewardCounter();

    const float difference = GetTimeDifference(Record().lastReward);
    // A difference of 0 stands for no readable claim time and counts as due. With a wait of 86400
    // s, 90000 opens the panel, while 80000 leaves 6400 s to count down.
    if (difference == 0.0f || difference > _rewardTime) {
        _timer = 0.0f;
        ShowRewardPanel();
        return;
    }
    _timer = _rewardTime - difference;
    // A difference exactly equal to the wait gets past the test above and leaves 0 here, so the
    // panel opens in the other branch.
    if (_timer > 0.0f) {
        StopAllRoutines();
        StartRoutine(Timing(_timer));
    } else {
        ShowRewardPanel();
    }
}

void DailyReward::ShowRewardPanel() {
    RewardProgress& record = Record();
    // After the last day the cycle starts again at the first; the claim stores the new count.
    if (!_items.empty() && record.rewardCounter >= static_cast<std::int32_t>(_items.size())) record.rewardCounter = 0;

    const std::int32_t counter = record.rewardCounter;
    // The counter is a zero-based index: 2 highlights the third day.
    for (std::size_t i = 0; i < _items.size(); ++i) _items[i]->DrawValues(*this, counter == static_cast<std::int32_t>(i));
    engine::Time::SetTimeScale(0.0f);
    EntryPoint::Instance->Cursor().Unlock();
    _rewardPanel->SetActive(true);
}

void DailyReward::Claim() {
    // The highlight drawn by ShowRewardPanel is what tells the claim which day to pay.
    auto active = std::find_if(_items.begin(), _items.end(), [](const auto& item) { return item->IsActive(); });
    if (active != _items.end()) {
        RewardItem& item = **active;
        const std::int32_t value = item.RewardValue();
        switch (item.RewardType()) {
            case RewardType::Cups: GameManager::Instance().AddCups(value); break;
            case RewardType::Force: GameManager::Instance().AddForce(value); break;
        }
    }
    SaveRewardTime();
    engine::Time::SetTimeScale(1.0f);
    EntryPoint::Instance->Cursor().Lock();
    EntryPoint::Instance->AudioPooler().PlaySound(SoundType::TakeCoin);
    _rewardPanel->SetActive(false);
    // Two countdowns at once would both lower _timer and halve the wait, so an old one is ended
    // first.
    StopAllRoutines();
    StartRoutine(Timing(_rewardTime));
}

void DailyReward::SaveRewardTime() {
    RewardProgress& record = Record();
    record.lastReward = engine::Culture::Current().FormatGeneral(engine::Engine::Current().wallClock().UtcNow());
    // With seven days the count may reach 7, one past the last index; ShowRewardPanel turns that
    // back into 0.
    if (record.rewardCounter < _maxRewardCounter) ++record.rewardCounter;
    EntryPoint::Instance->SaveLoad().SaveProgress();
    GameManager::Instance().SaveData();
}

float DailyReward::GetTimeDifference(const std::string& lastClick) const {
    if (lastClick.empty()) return 0.0f;

    // A record written under another culture, or edited by hand, is tried in the invariant form
    // before it is given up on; an unreadable time makes the reward due rather than lost.
    std::optional<engine::DateTime> last = engine::Culture::Current().ParseGeneral(lastClick);
    if (!last) last = engine::Culture::Invariant().ParseGeneral(lastClick);
    if (!last) {
        engine::Log::Warning("Daily reward: the stored time \"" + lastClick +
                             "\" cannot be read; the reward is offered now");
        return 0.0f;
    }
    const engine::DateTime now = engine::Engine::Current().wallClock().UtcNow();
    return static_cast<float>(now.ToSeconds() - last->ToSeconds());
}

std::string DailyReward::GetSprite(RewardType rewardType) const {
    for (const RewardSprite& entry : _sprites)
        if (entry.rewardType == rewardType) return entry.sprite;
    return {};
}

engine::Routine DailyReward::Timing(float timer) {
    _timer = timer;
    while (_timer > 0.0f) {
        // The wait goes in whole seconds: 2.5 takes three steps, to 1.5, 0.5 and -0.5, and the
        // line after the loop sets the result to 0.
        co_await engine::WaitForSeconds(1.0f);
        _timer -= 1.0f;
    }
    _timer = 0.0f;
}

void DailyReward::ClampRewardCounter() {
    RewardProgress& record = Record();
    // The number of days is itself a valid count, meaning the last day was claimed. With seven
    // days a stored 9 becomes 7 and a stored -1 becomes 0.
    const std::int32_t highest =
        std::min<std::int32_t>(_maxRewardCounter, static_cast<std::int32_t>(_items.size()));
    const std::int32_t clamped = std::clamp(record.rewardCounter, 0, std::max(highest, 0));
    if (clamped == record.rewardCounter) return;
    engine::Log::Warning("Daily reward: the stored claim count " + std::to_string(record.rewardCounter) +
                         " is outside 0.." + std::to_string(highest) + "; using " + std::to_string(clamped));
    record.rewardCounter = clamped;
}
