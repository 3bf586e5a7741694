/*
 * Runs a boost as a chain: a press requests an advertisement, the reward callback starts the boost
 * and hides the button, and a routine waits out the boost and then the cooldown. Subclasses supply
 * the effect through StartBoost and StopBoost.
 */
#include "src/Boosters/Booster.h"

#include "engine/Core/GameObject.h"
#include "src/core/EntryPoint.h"
#include "src/Infrastructure/AdController.h"

namespace {
// How long a request blocks the next one (scaled s).
constexpr float kRequestGuardSeconds = 1.0f;
}  // namespace

void Booster::Start() { _activateButton->onClick.Subscribe(this, &Booster::ActivateBooster); }

void Booster::ActivateBooster() {
    if (_isCooldown || !_canTap) return;
    _canTap = false;
    EntryPoint::Instance->AdController().ShowRewarded(engine::Callback<>::Bind(this, &Booster::OnRewarded));
    // The guard lifts whether or not a reward ever comes.
    Invoke("ResetReward", kRequestGuardSeconds, [this] { ResetReward(); });
}

void Booster::OnRewarded() {
    StartBoost();
    DeactivateButton();
    StartRoutine(CooldownRoutine());
}

void Booster::ResetReward() { _canTap = true; }

void Booster::DeactivateButton() { _activateButton->gameObject().SetActive(false); }

void Booster::ActivateButton() { _activateButton->gameObject().SetActive(true); }

engine::Routine Booster::CooldownRoutine() {
    _isCooldown = true;
    // The flag is set before the event, so a listener that asks IsCooldown already gets true.
    OnBoosterStart.Raise();
    co_await engine::WaitForSeconds(static_cast<float>(_duration));
    // The effect ends before listeners hear of it.
    StopBoost();
    OnBoosterStop.Raise();
    co_await engine::WaitForSeconds(static_cast<float>(_cooldown));
    ActivateButton();
    _isCooldown = false;
}
