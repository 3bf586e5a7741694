#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Object.h"
#include "engine/Core/Routine.h"
#include "engine/UI/Button.h"
#include "src/DailyRewards/RewardItem.h"
#include "src/DailyRewards/RewardSprite.h"

// The reward paid once per waiting period of real time. At each start of the gameplay scene it
// measures the time since the last claim; when the reward is due it opens the panel at once and
// stops the game until the highlighted day is claimed.
class DailyReward : public engine::Component {
public:
    // Scene data.
    engine::Ref<engine::GameObject> _rewardPanel;  // the reward panel, hidden at load
    float _rewardTime = 86400.0f;                  // the wait between two claims (s)
    engine::Ref<engine::Button> _claimButton;      // the panel's claim button
    std::vector<RewardSprite> _sprites;            // one icon per reward kind
    std::vector<engine::Ref<RewardItem>> _items;   // the days, in order

    // Wires the claim button and runs the due test.
    void Start() override;

    // Draws the days, stops the game, frees the pointer and shows the panel.
    void ShowRewardPanel();
    // Pays the highlighted day, saves both records, closes the panel and starts the wait.
    void Claim();
    // Stores the claim time and count, then writes "Progress" and "GameData".
    void SaveRewardTime();
    // Seconds since the stored claim time; 0 when there is none or it cannot be read.
    float GetTimeDifference(const std::string& lastClick) const;
    // The icon of a reward kind; empty when the scene gave none.
    std::string GetSprite(RewardType rewardType) const;

    // The rest of the current wait (s); counted down on game time.
    float Timer() const { return _timer; }
    // The highest value the claim count reaches.
    static constexpr std::int32_t MaxRewardCounter() { return _maxRewardCounter; }

private:
    // The countdown: lowers the timer by one every second of game time until it reaches 0.
    engine::Routine Timing(float timer);
    // A stored claim count outside 0..days is taken as the nearest valid count.
    void ClampRewardCounter();

    float _timer = 0.0f;
    static constexpr std::int32_t _maxRewardCounter = 7;
};
