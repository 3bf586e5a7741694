#pragma once

#include <string_view>

#include "engine/Animation/AnimationEvent.h"
#include "engine/Animation/IAnimationEventHandler.h"
#include "engine/Core/Component.h"
#include "engine/Core/Event.h"

// Links a model's clips to the fight: an animation event calling "InvokeEvent" raises OnHit.
// It sits on the object of the model's animator, which is where its events arrive.
class FightAnimationEvent : public engine::Component, public engine::IAnimationEventHandler {
public:
    // The function name the clips' events call.
    static constexpr std::string_view EventName = "InvokeEvent";

    // Raised by each hit event of the model's clips; the fight zone subscribes while it fights.
    engine::Event<> OnHit;

    // Raises OnHit; nothing happens without subscribers.
    void InvokeEvent();

    // Takes the events named EventName.
    bool OnAnimationEvent(const engine::AnimationEvent& event) override;
};
