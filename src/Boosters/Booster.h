#pragma once

#include <cstdint>

#include "engine/Core/Component.h"
#include "engine/Core/Event.h"
#include "engine/Core/Object.h"
#include "engine/Core/Routine.h"
#include "engine/UI/Button.h"

// A timed boost paid for with a rewarded advertisement. A press of the button asks for the
// advertisement (at most once a second of game time); a completed one starts the boost, hides
// the button for the boost and its cooldown, and raises OnBoosterStart and OnBoosterStop
// around the boost. Both waits run on scaled game time, so they stand still while paused.
// Its object has to stay active from a reward until the cooldown ends: switching it off ends
// the sequence where it stands.
class Booster : public engine::Component {
public:
    // Scene data.
    std::int32_t _duration = 0;                   // length of a boost (s)
    std::int32_t _cooldown = 0;                   // wait after a boost before the button returns (s)
    engine::Ref<engine::Button> _activateButton;  // the booster's button

    engine::Event<> OnBoosterStart;  // a boost started
    engine::Event<> OnBoosterStop;   // a boost ended

    // Listens to the button.
    void Start() override;

    // True from the start of a boost to the end of its cooldown.
    bool IsCooldown() const { return _isCooldown; }
    // False for one second of game time after each request.
    bool CanTap() const { return _canTap; }

protected:
    // Asks for a rewarded advertisement, unless a boost or cooldown runs or a request was made
    // less than a second ago.
    void ActivateBooster();
    virtual void StartBoost() = 0;
    virtual void StopBoost() = 0;

private:
    // The advertisement completed: every call starts a boost of its own.
    void OnRewarded();
    void ResetReward();
    void DeactivateButton();
    void ActivateButton();
    engine::Routine CooldownRoutine();

    bool _isCooldown = false;
    bool _canTap = true;
};
