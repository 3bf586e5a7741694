#pragma once

#include <vector>

#include "engine/Core/EngineSystem.h"

namespace engine {

class NavMeshAgent;
class NavMeshSurface;

// Navigation in the frame: in step 3, after physics, it bakes the surfaces that are due,
// places waiting agents, steers, moves every live surface's crowd on scaled time and writes
// the agents' poses. Add it to the engine after the physics system.
class NavigationSystem : public EngineSystem {
public:
    // The current engine's navigation, or nullptr.
    static NavigationSystem* Find();

    void OnPhysics(Engine& engine, float deltaTime) override;
    // Bakes due surfaces and places waiting agents now (queries call it).
    void Prepare();

    const std::vector<NavMeshSurface*>& Surfaces() const { return _surfaces; }

    // --- Used by the components.
    void Add(NavMeshSurface& surface);
    void Remove(NavMeshSurface& surface);
    // The agents on a surface about to be rebuilt (its crowd with it) wait for it again.
    void Unplace(NavMeshSurface& surface);
    void Add(NavMeshAgent& agent);
    void Remove(NavMeshAgent& agent);

private:
    std::vector<NavMeshSurface*> _surfaces;  // live ones, in the order they became live
    std::vector<NavMeshAgent*> _agents;      // live ones
};

}  // namespace engine
