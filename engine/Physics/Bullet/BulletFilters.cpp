/*
 * Decides which bodies may meet, both in the simulation and in queries. Each check goes from a
 * Bullet object or proxy through its user pointer to the engine body, then judges that body's
 * settings and owning object. PairFilter rules on simulated pairs, while the collectors all defer
 * to QueryFilter::Accepts and differ only in what they record.
 */
#include "engine/Physics/Bullet/BulletFilters.h"

#include "engine/Core/GameObject.h"
#include "engine/Physics/Bullet/BulletConvert.h"
#include "engine/Physics/LayerMatrix.h"

namespace engine {

BulletBody* BodyOf(const btCollisionObject* object) {
    return object ? static_cast<BulletBody*>(object->getUserPointer()) : nullptr;
}

BulletBody* BodyOf(const btBroadphaseProxy* proxy) {
    return proxy ? BodyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject)) : nullptr;
}

namespace {

// True when `object` is `ancestor` or below it.
bool IsWithin(const GameObject* object, const GameObject* ancestor) {
    return object && ancestor && object->transform().IsChildOf(ancestor->transform());
}

}  // namespace

bool QueryFilter::Accepts(const BulletBody* body) const {
    if (!body || body->gameObject == ignore) return false;
    if (ignoreChildren && IsWithin(body->gameObject, ignore)) return false;
    if (body->IsTrigger() && !includeTriggers) return false;
    if (moversOnly && !body->IsMover()) return false;
    // The shift brings the body's layer bit to the bottom: for layer 3, a mask of 8 gives 1 (seen)
    // and a mask of 4 gives 0.
    return (layerMask >> body->settings.layer) & 1u;
}

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const {
    const BulletBody* a = BodyOf(proxy0);
    const BulletBody* b = BodyOf(proxy1);
    // Trigger pairs never reach the solver; their overlaps have to be found by a separate query.
    if (!a || !b || a->IsTrigger() || b->IsTrigger()) return false;
    if (!a->IsDynamic() && !b->IsDynamic()) return false;
    if (a->gameObject == b->gameObject) return false;
    // A collider carried by a simulated body (on its object or below) never pushes that body.
    if (a->IsDynamic() && !b->IsDynamic() && IsWithin(b->gameObject, a->gameObject)) return false;
    if (b->IsDynamic() && !a->IsDynamic() && IsWithin(a->gameObject, b->gameObject)) return false;
    return _layers.Collides(a->settings.layer, b->settings.layer);
}

bool ContactCollector::needsCollision(btBroadphaseProxy* proxy) const {
    const BulletBody* body = BodyOf(proxy);
    // The probe is compared by address because it may itself be a body in the world.
    return body && static_cast<const btCollisionObject*>(proxy->m_clientObject) != &_probe && _filter.Accepts(body);
}

btScalar ContactCollector::addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                                           const btCollisionObjectWrapper* b, int, int) {
    // The normal points from B towards A; flip it when the probe is B.
    const bool probeIsA = a->getCollisionObject() == &_probe;
    const btCollisionObject* other = probeIsA ? b->getCollisionObject() : a->getCollisionObject();
    const btVector3 normal = probeIsA ? point.m_normalWorldOnB : -point.m_normalWorldOnB;
    const btVector3& onOther = probeIsA ? point.m_positionWorldOnB : point.m_positionWorldOnA;
    // Each point is appended, so one body can appear several times with different points.
    contacts.push_back({BodyOf(other), ToGlm(onOther), ToGlm(normal), point.getDistance()});
    return 0;
}

bool BoxCollector::process(const btBroadphaseProxy* proxy) {
    // Overlapping boxes make a body only a candidate; the caller still has to test the real
    // shapes.
    if (BulletBody* body = BodyOf(proxy); _filter.Accepts(body)) bodies.push_back(body);
    return true;
}

bool SweepCollector::needsCollision(btBroadphaseProxy* proxy) const { return _filter.Accepts(BodyOf(proxy)); }

bool RayCollector::needsCollision(btBroadphaseProxy* proxy) const { return _filter.Accepts(BodyOf(proxy)); }

}  // namespace engine
