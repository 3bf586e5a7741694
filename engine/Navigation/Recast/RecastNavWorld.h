#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/Navigation/NavMeshBuildSettings.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtCrowd;
class dtQueryFilter;

namespace engine {

// One baked navigation mesh with its query object and its crowd. Only this backend sees
// Recast and Detour; everything else uses plain vectors and agent slots.
class RecastNavWorld {
public:
    // The most agents one surface's crowd holds.
    static constexpr int MaxAgents = 512;

    RecastNavWorld();
    ~RecastNavWorld();
    RecastNavWorld(const RecastNavWorld&) = delete;
    RecastNavWorld& operator=(const RecastNavWorld&) = delete;

    // Bakes from world-space triangles (three indices each). False when nothing walkable came out.
    bool Build(const std::vector<glm::vec3>& vertices, const std::vector<int>& triangles,
               const NavMeshBuildSettings& settings);
    bool HasMesh() const { return _mesh != nullptr; }
    int PolygonCount() const;

    // --- Queries.
    // Nearest point on the mesh within `extents` (half sizes, m) of `point`.
    std::optional<glm::vec3> Nearest(glm::vec3 point, glm::vec3 extents) const;
    // A point on the mesh reachable from the mesh point nearest `center`, within about
    // `radius`; `random` gives uniform numbers in [0, 1).
    std::optional<glm::vec3> RandomPointAround(glm::vec3 center, float radius, float (*random)()) const;
    // Corner points of the shortest path from `from` to `to`; empty when either end is off the
    // mesh. `complete` tells whether the path reaches `to` (else it stops at the closest point).
    std::vector<glm::vec3> Path(glm::vec3 from, glm::vec3 to, bool* complete = nullptr) const;

    // --- Crowd. Agents are slots; a negative slot is none.
    int AddAgent(glm::vec3 position, const NavAgentParams& params);
    void RemoveAgent(int slot);
    void SetAgentParams(int slot, const NavAgentParams& params);
    // Heads for the mesh point nearest `target` and returns it; none (and the agent stays) when
    // there is no mesh near it.
    std::optional<glm::vec3> SetTarget(int slot, glm::vec3 target);
    // Stands still at once and forgets the target.
    void Halt(int slot);
    // Puts the agent on the mesh point nearest `position`; false when there is none.
    bool Teleport(int slot, glm::vec3 position);
    glm::vec3 AgentPosition(int slot) const;
    glm::vec3 AgentVelocity(int slot) const;
    // The target the agent heads for, as snapped to the mesh.
    glm::vec3 AgentTarget(int slot) const;
    // A path is still being planned.
    bool AgentPathPending(int slot) const;
    // Along the path to the target (m); the straight distance while it is being planned.
    float AgentRemainingDistance(int slot) const;
    // Agents in the crowd.
    int AgentCount() const;
    // Moves every agent on by dt seconds (nothing for dt <= 0).
    void Update(float dt);

private:
    void Clear();
    // Voxels put the surface up to one cell above the real top: points handed out are lowered.
    glm::vec3 Lowered(const float* v) const { return {v[0], v[1] - _heightOffset, v[2]}; }

    dtNavMesh* _mesh = nullptr;
    dtNavMeshQuery* _query = nullptr;
    dtCrowd* _crowd = nullptr;
    std::unique_ptr<dtQueryFilter> _filter;
    std::vector<bool> _hasTarget;
    glm::vec3 _extents{2.0f, 4.0f, 2.0f};
    float _heightOffset = 0.0f;
};

}  // namespace engine
