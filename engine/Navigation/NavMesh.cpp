/*
 * Answers point and path queries by trying the current NavigationSystem's surfaces in turn through
 * ForEachMesh. SamplePosition compares them all, while RandomPoint and CalculatePath take the
 * first surface that gives a result. Without a system or a mesh the queries return their empty
 * results.
 */
#include "engine/Navigation/NavMesh.h"

#include <algorithm>

#include "engine/Core/Random.h"
#include "engine/Navigation/NavMeshSurface.h"
#include "engine/Navigation/NavigationSystem.h"
#include "engine/Navigation/Recast/RecastNavWorld.h"

namespace engine::NavMesh {

namespace {

// Detour wants numbers in [0, 1); the shared source may return 1.
float DetourRandom() { return std::min(Random::Value(), 0.99999f); }

// Calls f with each meshed surface's world until f returns true, which ends the search.
template <class F>
void ForEachMesh(F&& f) {
    NavigationSystem* system = NavigationSystem::Find();
    if (!system) return;
    system->Prepare();
    for (NavMeshSurface* surface : system->Surfaces())
        if (surface->HasMesh() && f(*surface->World())) return;
}

}  // namespace

bool SamplePosition(glm::vec3 source, NavMeshHit& hit, float maxDistance) {
    hit = NavMeshHit{};
    // Written as a negation so that a NaN distance is refused too.
    if (!(maxDistance > 0.0f)) return false;
    ForEachMesh([&](const RecastNavWorld& world) {
        const std::optional<glm::vec3> p = world.Nearest(source, glm::vec3(maxDistance));
        if (!p) return false;
        const float d = glm::distance(*p, source);
        // The search reach is per axis, so a point found near a corner can be farther than
        // maxDistance in a straight line. On a tie the earlier surface wins.
        if (d > maxDistance || (hit.hit && d >= hit.distance)) return false;
        hit = NavMeshHit{*p, d, true};
        return false;
    });
    return hit.hit;
}

std::optional<glm::vec3> RandomPoint(glm::vec3 center, float radius) {
    std::optional<glm::vec3> result;
    ForEachMesh([&](const RecastNavWorld& world) {
        result = world.RandomPointAround(center, radius, DetourRandom);
        return result.has_value();
    });
    return result;
}

NavMeshPath CalculatePath(glm::vec3 from, glm::vec3 to) {
    NavMeshPath path;
    ForEachMesh([&](const RecastNavWorld& world) {
        bool complete = false;
        path.corners = world.Path(from, to, &complete);
        // No corners means this surface has no route, so the next is tried; even a partial path
        // ends the search.
        if (path.corners.empty()) return false;
        path.status = complete ? NavMeshPath::Status::Complete : NavMeshPath::Status::Partial;
        return true;
    });
    return path;
}

}  // namespace engine::NavMesh
