/*
 * Answers overlap, contact, sweep and ray questions against one Bullet collision world. Each query
 * hands its filter to a collector, lets Bullet fill that collector, and converts the result to
 * engine values. Overlapping adds its own exact shape test on top of the broadphase candidates,
 * while the other queries leave that test to Bullet. Sweep and Ray follow the same path: reject a
 * motion too short to have a direction, keep the closest hit, and scale its fraction by the
 * length.
 */
#include "engine/Physics/Bullet/BulletQueries.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include "engine/Physics/Bullet/BulletConvert.h"

namespace engine {

namespace {

constexpr float kMinQueryLength = 1e-6f;  // (m)
constexpr float kTouchSlop = 1e-4f;       // (m) shapes must overlap this deep to count; touching faces do not

glm::vec3 Facing(glm::vec3 normal, glm::vec3 motion) {
    // Bullet gives the normal on the body; make sure it faces the incoming query.
    const float length = glm::length(normal);
    // A normal too short to normalise is replaced by the direction straight back along the motion.
    // Sweep and Ray have already rejected near-zero motions, so this normalize has a length to
    // divide by.
    if (length < 1e-6f) return -glm::normalize(motion);
    normal /= length;
    return glm::dot(normal, motion) > 0.0f ? -normal : normal;
}

// True when two convex shapes overlap. GJK runs on the shapes without their margins, so they
// overlap when those cores meet or come closer than the two margins.
bool ConvexOverlap(const btConvexShape& a, const btTransform& poseA, const btConvexShape& b, const btTransform& poseB) {
    btGjkEpaSolver2::sResults result;
    const btVector3 guess = poseB.getOrigin() - poseA.getOrigin();
    // Distance returns false when the cores themselves meet, as there is no gap to measure, so
    // false counts as an overlap.
    if (!btGjkEpaSolver2::Distance(&a, poseA, &b, poseB, guess, result)) return true;
    // With two margins of 0.04, cores 0.05 apart overlap (0.05 < 0.0799), while cores 0.08 apart
    // merely touch and do not count.
    return result.distance < a.getMarginNonVirtual() + b.getMarginNonVirtual() - kTouchSlop;
}

}  // namespace

std::vector<BulletBody*> BulletQueries::Overlapping(const btConvexShape& shape, const btTransform& pose,
                                                    const QueryFilter& filter, const BulletBody* self) const {
    btVector3 min;
    btVector3 max;
    shape.getAabb(pose, min, max);
    BoxCollector candidates(filter);
    _world.getBroadphase()->aabbTest(min, max, candidates);
    std::vector<BulletBody*> result;
    for (BulletBody* body : candidates.bodies) {
        if (body == self) continue;
        const btCollisionShape* other = body->rigid->getCollisionShape();
        // The cast and the GJK test hold only for convex shapes, so a body with another kind of
        // shape is passed over.
        if (other->isConvex() && ConvexOverlap(shape, pose, *static_cast<const btConvexShape*>(other),
                                               body->rigid->getWorldTransform()))
            result.push_back(body);
    }
    return result;
}

std::vector<BulletContact> BulletQueries::Contacts(btCollisionShape& shape, const btTransform& pose,
                                                   const QueryFilter& filter) const {
    // This probe lives on the stack and is never added to the world; it only carries the shape and
    // pose into the other overload.
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(pose);
    return Contacts(probe, filter);
}

std::vector<BulletContact> BulletQueries::Contacts(btCollisionObject& probe, const QueryFilter& filter) const {
    ContactCollector collector(probe, filter);
    _world.contactTest(&probe, collector);
    // A member of a local is not moved implicitly on return, so without the move the vector would
    // be copied.
    return std::move(collector.contacts);
}

std::optional<BulletHit> BulletQueries::Sweep(const btConvexShape& shape, glm::vec3 from, glm::vec3 to,
                                              const QueryFilter& filter) const {
    const glm::vec3 motion = to - from;
    const float length = glm::length(motion);
    if (length < kMinQueryLength) return std::nullopt;
    const btTransform start(btQuaternion::getIdentity(), ToBullet(from));
    const btTransform end(btQuaternion::getIdentity(), ToBullet(to));
    SweepCollector collector(start.getOrigin(), end.getOrigin(), filter);
    _world.convexSweepTest(&shape, start, end, collector);
    if (!collector.hasHit()) return std::nullopt;
    // The fraction is relative to the whole motion: 0.25 of a 4 m sweep is a hit at 1 m.
    return BulletHit{BodyOf(collector.m_hitCollisionObject), ToGlm(collector.m_hitPointWorld),
                     Facing(ToGlm(collector.m_hitNormalWorld), motion), collector.m_closestHitFraction * length};
}

std::optional<BulletHit> BulletQueries::Ray(glm::vec3 from, glm::vec3 to, const QueryFilter& filter) const {
    const glm::vec3 motion = to - from;
    const float length = glm::length(motion);
    if (length < kMinQueryLength) return std::nullopt;
    RayCollector collector(ToBullet(from), ToBullet(to), filter);
    // The end points are read back from the collector, which also needs them to work out the hit
    // point from the fraction.
    _world.rayTest(collector.m_rayFromWorld, collector.m_rayToWorld, collector);
    if (!collector.hasHit()) return std::nullopt;
    return BulletHit{BodyOf(collector.m_collisionObject), ToGlm(collector.m_hitPointWorld),
                     Facing(ToGlm(collector.m_hitNormalWorld), motion), collector.m_closestHitFraction * length};
}

}  // namespace engine
