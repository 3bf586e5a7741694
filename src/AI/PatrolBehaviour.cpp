/*
 * Sends the agent from one random point to the next. Entry gathers the points and the agent, each
 * frame checks for arrival and adds to the timer, and exit passes the agent to
 * BotPoints::HaltHere.
 */
#include "src/AI/PatrolBehaviour.h"

#include "engine/Animation/Animator.h"
#include "engine/Core/Time.h"
#include "src/AI/BotPoints.h"

void PatrolBehaviour::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&, int) {
    // The field keeps its value between visits to the state, so the count has to restart here.
    timer = 0.0f;
    points = BotPoints::ChildrenOfTagged(animator, "Points");
    agent = BotPoints::AgentOf(animator);
    BotPoints::GoToRandom(agent.Get(), points);
}

void PatrolBehaviour::OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo&, int) {
    if (agent && agent->remainingDistance() <= agent->stoppingDistance) BotPoints::GoToRandom(agent.Get(), points);
    timer += engine::Time::DeltaTime();
    if (timer > 10.0f) animator.SetBool("IsPatrol", false);
}

void PatrolBehaviour::OnStateExit(engine::Animator&, const engine::AnimatorStateInfo&, int) {
    BotPoints::HaltHere(agent.Get());
}
