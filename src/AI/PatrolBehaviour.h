#pragma once

#include <vector>

#include "engine/Animation/StateMachineBehaviour.h"
#include "engine/Core/Object.h"
#include "engine/Core/Transform.h"
#include "engine/Navigation/NavMeshAgent.h"

// On the bot controller's patrol state: walks between the children of the object tagged
// "Points", and ends the patrol after 10 s.
class PatrolBehaviour : public engine::StateMachineBehaviour {
public:
    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state, int layer) override;
    void OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo& state, int layer) override;
    void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& state, int layer) override;

private:
    void GoToRandomPoint();

    float timer = 0.0f;
    std::vector<engine::Ref<engine::Transform>> points;
    engine::Ref<engine::NavMeshAgent> agent;
};
