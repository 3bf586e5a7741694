#pragma once

#include "engine/Core/Component.h"
#include "engine/Core/Event.h"
#include "engine/Core/Object.h"

class Booster;

// Sits on the player and relays a booster's start and stop to designer hooks on the player.
class BoosterEvent : public engine::Component {
public:
    engine::Hook<> OnBoosterStart;  // a boost started
    engine::Hook<> OnBoosterStop;   // a boost ended

    // Listens to the booster's start, then its stop. Gameplay calls it once per scene load.
    void Construct(Booster& booster);
    // Raise the hooks.
    void StartBooster();
    void StopBooster();

    // Stops listening to a booster that outlives it.
    void OnDestroy() override;

private:
    engine::Ref<Booster> _booster;  // the booster listened to
};
