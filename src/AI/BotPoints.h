#pragma once

#include <string_view>
#include <vector>

#include "engine/Animation/Animator.h"
#include "engine/Core/Object.h"
#include "engine/Core/Transform.h"
#include "engine/Navigation/NavMeshAgent.h"

// What the bot behaviours share: the children of a tagged object, and the agent of an animator.
namespace BotPoints {

// The direct children of the active object tagged `tag`, in child order; empty without one.
std::vector<engine::Ref<engine::Transform>> ChildrenOfTagged(const engine::Animator& animator, std::string_view tag);
// The navigation agent on the animator's own object.
engine::NavMeshAgent* AgentOf(const engine::Animator& animator);
// Sends the agent to a random entry that still exists; false when none does.
bool GoToRandom(engine::NavMeshAgent* agent, const std::vector<engine::Ref<engine::Transform>>& points);
// Halts the agent where it stands.
void HaltHere(engine::NavMeshAgent* agent);

}  // namespace BotPoints
