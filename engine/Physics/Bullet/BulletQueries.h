#pragma once

// Backend-only header: shape and ray queries against a Bullet world.

#include <optional>
#include <vector>

#include <btBulletCollisionCommon.h>

#include "engine/Physics/Bullet/BulletFilters.h"

namespace engine {

// Closest hit of a sweep or a ray.
struct BulletHit {
    BulletBody* body = nullptr;
    glm::vec3 point{0.0f};   // on the body's surface
    glm::vec3 normal{0.0f};  // unit, out of the body towards the query
    float distance = 0.0f;   // travelled before the hit (m)
};

// Queries over one collision world; holds no state of its own.
class BulletQueries {
public:
    explicit BulletQueries(btCollisionWorld& world) : _world(world) {}

    // The filtered bodies overlapping `shape` placed at `pose` (touching is not overlapping),
    // `self` excluded. Cheaper than contacts: no depth is computed.
    std::vector<BulletBody*> Overlapping(const btConvexShape& shape, const btTransform& pose, const QueryFilter& filter,
                                         const BulletBody* self = nullptr) const;
    // Contact points of `shape` placed at `pose` with the filtered bodies; negative distances
    // overlap.
    std::vector<BulletContact> Contacts(btCollisionShape& shape, const btTransform& pose, const QueryFilter& filter) const;
    // Contact points of an object that may be in the world (itself excluded).
    std::vector<BulletContact> Contacts(btCollisionObject& probe, const QueryFilter& filter) const;
    // First body met by `shape` moving without turning from `from` to `to`.
    std::optional<BulletHit> Sweep(const btConvexShape& shape, glm::vec3 from, glm::vec3 to, const QueryFilter& filter) const;
    // First body met by the segment from `from` to `to`.
    std::optional<BulletHit> Ray(glm::vec3 from, glm::vec3 to, const QueryFilter& filter) const;

private:
    btCollisionWorld& _world;
};

}  // namespace engine
