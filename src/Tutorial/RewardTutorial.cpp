/*
 * Guides the player to the reward chest and then closes the tutorial. A claim reaches GoNext
 * through GetReward, which records completion and schedules CompleteTutorial. That stops time and
 * frees the pointer until the panel's button calls ResumeGame.
 */
#include "src/Tutorial/RewardTutorial.h"

#include "engine/Core/Time.h"
#include "src/core/EntryPoint.h"
#include "src/core/GameManager.h"

namespace {
// Builds the callback for subscribing and unsubscribing alike, so a removal names the same step
// and method as the subscription.
engine::Callback<> Claimed(RewardTutorial* step) { return engine::Callback<>::Bind(step, &RewardTutorial::GetReward); }
}  // namespace

void RewardTutorial::StartTutorial() {
    Tutorial::StartTutorial();
    _timerReward->ForceSetTimer();
    _pathRenderer->SetTarget(*_target);
    _pathRenderer->gameObject().SetActive(true);
    _timerReward->SubscribeOnClaim(Claimed(this));
}

void RewardTutorial::OnDestroy() {
    if (_timerReward) _timerReward->UnsubscribeOnClaim(Claimed(this));
}

void RewardTutorial::GetReward() { GoNext(); }

void RewardTutorial::GoNext() {
    GameManager::Instance().tutorialStep = TutorialStep::Complete;
    _pathRenderer->gameObject().SetActive(false);
    // Scheduled while time is still running; CompleteTutorial stops it only once the delay is
    // over.
    Invoke("CompleteTutorial", 0.5f, [this] { CompleteTutorial(); });
    _timerReward->UnsubscribeOnClaim(Claimed(this));
    Tutorial::GoNext();
}

void RewardTutorial::CompleteTutorial() {
    _completePanel->SetActive(true);
    engine::Time::SetTimeScale(0.0f);
    EntryPoint::Instance->Cursor().Unlock();
    _completeButton->onClick.Subscribe(this, &RewardTutorial::ResumeGame);
}

void RewardTutorial::ResumeGame() {
    _completePanel->SetActive(false);
    engine::Time::SetTimeScale(1.0f);
    EntryPoint::Instance->Cursor().Lock();
}
