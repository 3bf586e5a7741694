#pragma once

#include "engine/Animation/StateMachineBehaviour.h"
#include "engine/Core/Object.h"
#include "engine/Core/Transform.h"

// On the bot controller's attack state: faces the object tagged "TrainingCamp" and ends the
// visit after 10 s.
class AttackBehaviour : public engine::StateMachineBehaviour {
public:
    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state, int layer) override;
    void OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo& state, int layer) override;

private:
    float timer = 0.0f;
    engine::Ref<engine::Transform> player;
};
