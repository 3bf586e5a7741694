#include "engine/Navigation/NavigationSystem.h"

#include <algorithm>

#include "engine/Core/Engine.h"
#include "engine/Navigation/NavMeshAgent.h"
#include "engine/Navigation/NavMeshSurface.h"
#include "engine/Navigation/Recast/RecastNavWorld.h"

namespace engine {

NavigationSystem* NavigationSystem::Find() {
    Engine* engine = Engine::TryCurrent();
    return engine ? engine->GetSystem<NavigationSystem>() : nullptr;
}

void NavigationSystem::Prepare() {
    for (NavMeshSurface* surface : _surfaces) surface->EnsureBaked();
    for (NavMeshAgent* agent : _agents) agent->Place();
}

void NavigationSystem::OnPhysics(Engine&, float deltaTime) {
    // 1. Surfaces due for a bake, agents waiting for one.
    Prepare();
    // 2. Arrivals and stops, then the crowds move on scaled time (nothing at time scale 0).
    for (NavMeshAgent* agent : _agents) agent->Steer();
    if (deltaTime <= 0.0f) return;
    for (NavMeshSurface* surface : _surfaces)
        if (RecastNavWorld* world = surface->World()) world->Update(deltaTime);
    // 3. Objects follow their agents.
    for (NavMeshAgent* agent : _agents) agent->Follow(deltaTime);
}

void NavigationSystem::Add(NavMeshSurface& surface) {
    if (std::find(_surfaces.begin(), _surfaces.end(), &surface) == _surfaces.end()) _surfaces.push_back(&surface);
}

void NavigationSystem::Remove(NavMeshSurface& surface) {
    std::erase(_surfaces, &surface);
    // Its agents leave its crowd and wait for a surface again.
    for (NavMeshAgent* agent : _agents)
        if (agent->_surface == &surface) {
            if (agent->_slot >= 0 && surface.World()) surface.World()->RemoveAgent(agent->_slot);
            agent->Leave();
        }
}

void NavigationSystem::Unplace(NavMeshSurface& surface) {
    for (NavMeshAgent* agent : _agents)
        if (agent->_surface == &surface) agent->Leave();
}

void NavigationSystem::Add(NavMeshAgent& agent) {
    if (std::find(_agents.begin(), _agents.end(), &agent) == _agents.end()) _agents.push_back(&agent);
}

void NavigationSystem::Remove(NavMeshAgent& agent) { std::erase(_agents, &agent); }

}  // namespace engine
