#pragma once

#include "engine/Core/GameObject.h"
#include "engine/Core/Transform.h"
#include "engine/UI/Button.h"
#include "src/DailyRewards/TimerReward.h"
#include "src/Tutorial/PathRenderer.h"
#include "src/Tutorial/Tutorial.h"

// The last step: a guide line to the reward chest, whose clock jumps to a minute so the first
// timed reward is ready; the claim ends the tutorial and the closing panel follows 0.5 s later.
class RewardTutorial : public Tutorial {
public:
    // Scene data.
    engine::Ref<PathRenderer> _pathRenderer;          // the guide line
    engine::Ref<engine::Transform> _target;           // the goal of the guide line
    engine::Ref<engine::GameObject> _completePanel;   // shown when the whole tutorial is done
    engine::Ref<engine::Button> _completeButton;      // closes it
    engine::Ref<TimerReward> _timerReward;            // the chest whose claim ends the step

    // Shows the panel, sets the chest's clock to a minute, shows the line and waits for a claim.
    void StartTutorial() override;
    // The chest may outlive the step.
    void OnDestroy() override;

    // A timed reward was claimed.
    void GetReward();

protected:
    // Records the end of the tutorial, hides the line, schedules the closing panel and saves.
    void GoNext() override;

private:
    void CompleteTutorial();
    void ResumeGame();
};
