/*
 * Picks a random camp point on entry, sets "IsAttack" on arrival and clears "IsPatrol" after 15 s.
 * List, agent and clock are renewed on each entry.
 */
#include "src/AI/ChaseBehaviour.h"

#include "engine/Animation/Animator.h"
#include "engine/Core/Time.h"
#include "src/AI/BotPoints.h"

void ChaseBehaviour::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&, int) {
    timer = 0.0f;
    trainingCamp = BotPoints::ChildrenOfTagged(animator, "TrainingCamp");
    agent = BotPoints::AgentOf(animator);
    BotPoints::GoToRandom(agent.Get(), trainingCamp);
}

void ChaseBehaviour::OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo&, int) {
    if (agent && agent->remainingDistance() <= agent->stoppingDistance) animator.SetBool("IsAttack", true);
    timer += engine::Time::DeltaTime();
    if (timer > 15.0f) animator.SetBool("IsPatrol", false);
}

void ChaseBehaviour::OnStateExit(engine::Animator&, const engine::AnimatorStateInfo&, int) {
    // Without this the agent would keep walking to the camp during the next state.
    BotPoints::HaltHere(agent.Get());
}
