/*
 * Helpers through which animator states find their target points and steer the agent. They keep no
 * state of their own; callers hold the lists and agent.
 */
#include "src/AI/BotPoints.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Random.h"
#include "engine/Core/Scene.h"

namespace BotPoints {

std::vector<engine::Ref<engine::Transform>> ChildrenOfTagged(const engine::Animator& animator, std::string_view tag) {
    std::vector<engine::Ref<engine::Transform>> result;
    engine::GameObject* tagged = animator.gameObject().scene().FindWithTag(tag);
    if (!tagged) return result;
    for (engine::Transform* child : tagged->transform().Children()) result.emplace_back(child);
    return result;
}

// May be null; GoToRandom and HaltHere both accept that.
engine::NavMeshAgent* AgentOf(const engine::Animator& animator) {
    return animator.gameObject().GetComponent<engine::NavMeshAgent>();
}

bool GoToRandom(engine::NavMeshAgent* agent, const std::vector<engine::Ref<engine::Transform>>& points) {
    // A point removed since the list was filled is never walked to: the draw is among the rest.
    std::vector<engine::Transform*> existing;
    for (const auto& point : points)
        if (point) existing.push_back(point.Get());
    // False also when there is no agent, even if points remain.
    if (existing.empty() || !agent) return false;
    engine::Transform* point = existing[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(existing.size())))];
    agent->SetDestination(point->Position());
    return true;
}

void HaltHere(engine::NavMeshAgent* agent) {
    // Replaces the destination instead of setting the stopped flag, so a later SetDestination
    // needs no release first.
    if (agent) agent->SetDestination(agent->transform().Position());
}

}  // namespace BotPoints
