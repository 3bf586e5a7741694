#pragma once

#include <vector>

#include "engine/Animation/StateMachineBehaviour.h"
#include "engine/Core/Object.h"
#include "engine/Core/Transform.h"
#include "engine/Navigation/NavMeshAgent.h"

// On the bot controller's chase state: walks to a child of the object tagged "TrainingCamp"
// and asks for the attack state once there.
class ChaseBehaviour : public engine::StateMachineBehaviour {
public:
    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state, int layer) override;
    void OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo& state, int layer) override;
    void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& state, int layer) override;

private:
    float timer = 0.0f;
    std::vector<engine::Ref<engine::Transform>> trainingCamp;
    engine::Ref<engine::NavMeshAgent> agent;
};
