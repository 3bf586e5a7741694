#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/Event.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Object.h"
#include "engine/Core/Routine.h"
#include "engine/UI/Button.h"
#include "src/DailyRewards/RewardSprite.h"

class Trigger;

// The reward chest. Its clock counts real seconds from the start of the gameplay scene, paused
// or not; walking into the chest's volume opens the panel of timed rewards, each claimable once
// per run once the clock reaches its interval. Nothing of it is saved.
class TimerReward : public engine::Component {
public:
    // Scene data.
    engine::Ref<engine::GameObject> _rewardPanel;  // the timed-reward panel
    engine::Ref<Trigger> _chestTrigger;            // the chest's trigger volume
    engine::Ref<engine::Button> _closeButton;      // the panel's close button
    std::vector<RewardSprite> _sprites;            // one icon per reward kind

    engine::Event<float> OnTick;  // raised once per real second with the new clock value

    // Wires the close button and the chest's volume, and starts the clock.
    void Start() override;

    // Raised at the end of every claim.
    void SubscribeOnClaim(engine::Callback<> callback) { OnClaim.Subscribe(std::move(callback)); }
    void UnsubscribeOnClaim(const engine::Callback<>& callback) { OnClaim.Unsubscribe(callback); }
    std::size_t OnClaimCount() const { return OnClaim.Count(); }

    // Sets the clock to 60 s, forward or back.
    void ForceSetTimer();
    // Pays a reward, plays the coin sound and raises OnClaim; saves nothing, leaves the panel open.
    void Claim(std::int32_t rewardValue, RewardType rewardType);
    // The icon of a reward kind; empty when the scene gave none.
    std::string GetSprite(RewardType rewardType) const;
    // Stops the game, frees the pointer and shows the panel.
    void ShowRewardPanel();
    // Resumes the game, captures the pointer and hides the panel.
    void HideRewardPanel();

    // The run's reward clock (s).
    float Timer() const { return _timer; }

private:
    // One tick per real second, for as long as the component lives.
    engine::Routine Timing();

    float _timer = 0.0f;
    engine::Event<> OnClaim;
};
