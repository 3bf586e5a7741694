#pragma once

#include "engine/Core/Component.h"
#include "engine/Core/Object.h"
#include "engine/UI/Button.h"
#include "engine/UI/Image.h"
#include "engine/UI/Text.h"
#include "src/DailyRewards/TimerRewardData.h"

class TimerReward;

// One reward of the chest's panel: shows the time left until its interval, then a claim button
// that pays once per run.
class TimerRewardItem : public engine::Component {
public:
    // Scene data.
    TimerRewardData _rewardData;                // the reward's record
    engine::Ref<engine::Text> _rewardText;      // the amount
    engine::Ref<engine::Image> _rewardImage;    // the icon of the reward kind
    engine::Ref<engine::Text> _timerText;       // the time left; its parent hides once claimable
    engine::Ref<engine::Button> _rewardButton;  // the claim button, shown once claimable
    engine::Ref<TimerReward> _timerReward;      // the chest whose clock it follows

    // Draws the amount and icon, wires the claim button and follows the chest's clock.
    void Start() override;
    void OnDestroy() override;

    // Redraws the time left at clock value `time` and unlocks the reward once it is reached.
    void DrawTime(float time);
    // Hides the time left and shows the claim button.
    void ActivateRewardButton();
    // Claims the reward once; the item then removes itself.
    void Claim();

    bool IsActive() const { return _isActive; }

private:
    bool _isActive = false;
};
