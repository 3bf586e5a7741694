#pragma once

// Backend-only header: Bullet callbacks that filter by the engine's rules.

#include <cstdint>
#include <vector>

#include <btBulletCollisionCommon.h>
#include <glm/glm.hpp>

#include "engine/Physics/Bullet/BulletBody.h"

namespace engine {

class LayerMatrix;

// The engine body behind a Bullet object, or nullptr for a temporary query object.
BulletBody* BodyOf(const btCollisionObject* object);
BulletBody* BodyOf(const btBroadphaseProxy* proxy);

// Which bodies a query sees.
struct QueryFilter {
    std::uint32_t layerMask = 0xFFFFFFFFu;  // layers it sees
    bool includeTriggers = false;           // trigger volumes count too
    const GameObject* ignore = nullptr;     // bodies of this object are skipped
    bool ignoreChildren = false;            // and those of its children too
    bool moversOnly = false;                // static bodies are skipped

    bool Accepts(const BulletBody* body) const;
};

// Keeps simulated pairs to what the engine allows: no triggers, at least one dynamic body,
// never two bodies of one object nor a dynamic body and a collider it carries, and layers
// that collide.
class PairFilter : public btOverlapFilterCallback {
public:
    explicit PairFilter(const LayerMatrix& layers) : _layers(layers) {}
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;

private:
    const LayerMatrix& _layers;
};

// One contact point between a probe object and a body.
struct BulletContact {
    BulletBody* body = nullptr;
    glm::vec3 point{0.0f};   // on the body's surface
    glm::vec3 normal{0.0f};  // pushes the probe out of the body
    float distance = 0.0f;   // negative while overlapping (m)
};

// Collects the contact points of one probe object.
class ContactCollector : public btCollisionWorld::ContactResultCallback {
public:
    ContactCollector(const btCollisionObject& probe, QueryFilter filter) : _probe(probe), _filter(filter) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override;
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper* b, int, int) override;

    std::vector<BulletContact> contacts;

private:
    const btCollisionObject& _probe;
    QueryFilter _filter;
};

// The filtered bodies whose boxes overlap a box.
class BoxCollector : public btBroadphaseAabbCallback {
public:
    explicit BoxCollector(QueryFilter filter) : _filter(filter) {}
    bool process(const btBroadphaseProxy* proxy) override;

    std::vector<BulletBody*> bodies;

private:
    QueryFilter _filter;
};

// Closest hit of a swept convex shape among the filtered bodies.
class SweepCollector : public btCollisionWorld::ClosestConvexResultCallback {
public:
    SweepCollector(const btVector3& from, const btVector3& to, QueryFilter filter)
        : ClosestConvexResultCallback(from, to), _filter(filter) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override;

private:
    QueryFilter _filter;
};

// Closest hit of a ray among the filtered bodies.
class RayCollector : public btCollisionWorld::ClosestRayResultCallback {
public:
    RayCollector(const btVector3& from, const btVector3& to, QueryFilter filter)
        : ClosestRayResultCallback(from, to), _filter(filter) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override;

private:
    QueryFilter _filter;
};

}  // namespace engine
