#pragma once

#include "engine/Animation/StateMachineBehaviour.h"

// On the bot controller's idle state: draws patrol, chase or nothing on entry, and asks for
// patrol on every frame after 2 s.
class IdleBehaviour : public engine::StateMachineBehaviour {
public:
    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state, int layer) override;
    void OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo& state, int layer) override;

private:
    float timer = 0.0f;
};
