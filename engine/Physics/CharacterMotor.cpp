#include "engine/Physics/CharacterMotor.h"

#include <algorithm>
#include <cmath>

#include "engine/Math/Mathf.h"
#include "engine/Physics/PhysicsSystem.h"

namespace engine {

namespace {

constexpr int kMaxSlideIterations = 4;
// (m) kept between the skin and a surface it stops at, along the surface normal. Bullet's
// sweeps count anything closer than 0.001 as touching, so the gap stays above that.
constexpr float kContactGap = 0.002f;
constexpr float kMinApproach = 1e-3f;        // slower approaches back off no further than the start
constexpr float kMinMove = 1e-5f;            // (m) shorter motions are dropped
constexpr float kPenetrationSlop = 1e-4f;    // (m) overlap tolerated before pushing out
constexpr int kMaxDepenetrationSteps = 4;
constexpr float kHeightSlop = 0.005f;        // (m) tolerance on the step height
constexpr float kEdgeProbeInset = 0.02f;     // (m) how far past a contact the ground is looked for
constexpr float kEdgeProbeRise = 0.1f;       // (m) the look starts this far above the contact
constexpr float kMinEdgeNormalY = 0.05f;     // flatter contacts are walls, never step edges
constexpr float kWalkableSlack = 1e-4f;      // a slope of exactly the limit is walkable

glm::vec3 Horizontal(glm::vec3 v) { return {v.x, 0.0f, v.z}; }

// How far `to` lies from `from` along a horizontal unit heading.
float Progress(glm::vec3 from, glm::vec3 to, glm::vec3 heading) { return glm::dot(Horizontal(to - from), heading); }

}  // namespace

CharacterMotor::CharacterMotor(PhysicsSystem& physics, const Settings& settings)
    : _physics(physics),
      _settings(settings),
      _minWalkableNormalY(std::cos(std::clamp(settings.slopeLimit, 0.0f, 180.0f) * Mathf::Deg2Rad) - kWalkableSlack) {
    _capsule.radius = settings.radius + settings.skinWidth;
    _capsule.height = std::max(settings.height, 2.0f * settings.radius) + 2.0f * settings.skinWidth;
    _capsule.layerMask = settings.layerMask;
    _capsule.ignore = settings.self;
}

CharacterMotor::Result CharacterMotor::Move(glm::vec3 center, glm::vec3 motion, bool wasGrounded) const {
    // Whatever moved into the capsule since the last move pushes it out first.
    const glm::vec3 start = Depenetrate(center);

    Outcome side;
    Outcome down;
    Result plain = Attempt(start, motion, wasGrounded, 0.0f, side, down);
    const bool canStep = wasGrounded && _settings.stepOffset > 0.0f && glm::length(Horizontal(motion)) > kMinMove;
    if (!canStep || !side.blocked) return plain;

    // Stopped while walking: try again raised by the step offset.
    Outcome raisedSide;
    Outcome raisedDown;
    Result raised = Attempt(start, motion, wasGrounded, _settings.stepOffset, raisedSide, raisedDown);
    const float climbLimit = _settings.stepOffset + std::max(motion.y, 0.0f) + kHeightSlop;
    const bool landedWell = raisedDown.landed && !raisedDown.steep &&
                            raisedDown.groundY - FootY(start) <= climbLimit && raised.center.y - start.y <= climbLimit;
    const glm::vec3 heading = glm::normalize(Horizontal(motion));
    const bool further = Progress(start, raised.center, heading) > Progress(start, plain.center, heading) + kMinMove;
    return landedWell && further ? raised : plain;
}

CharacterMotor::Result CharacterMotor::Attempt(glm::vec3 center, glm::vec3 motion, bool wasGrounded, float stepHeight,
                                               Outcome& side, Outcome& down) const {
    Result result{center, CollisionFlags::None, {}};
    const float up = std::max(motion.y, 0.0f);
    const float fall = std::max(-motion.y, 0.0f);
    const bool stepping = stepHeight > 0.0f;

    // 1. Up: the jump, plus the step height when stepping.
    float raisedBy = 0.0f;
    if (up + stepHeight > kMinMove) {
        const float before = result.center.y;
        const Outcome rise = Slide(result, {0.0f, up + stepHeight, 0.0f}, Pass::Up, stepping);
        raisedBy = result.center.y - before;
        if (rise.blocked && up > 0.0f) result.flags |= CollisionFlags::Above;
    }

    // 2. Sideways: collide and slide.
    side = Slide(result, Horizontal(motion), Pass::Side, stepping);

    // 3. Down: the fall, what the step raised, and a snap onto ground just below while walking.
    const float stepBack = std::max(raisedBy - up, 0.0f);
    const float snap = wasGrounded && motion.y <= 0.0f ? _settings.stepOffset : 0.0f;
    down = Descend(result, fall + stepBack, snap, stepping);
    return result;
}

CharacterMotor::Outcome CharacterMotor::Descend(Result& result, float distance, float snap, bool stepping) const {
    if (snap > 0.0f) {
        // Look a little further down; keep that only when it finds ground to stand on.
        Result snapped = result;
        const Outcome outcome = Slide(snapped, {0.0f, -(distance + snap), 0.0f}, Pass::Down, stepping);
        if (outcome.landed) {
            result = std::move(snapped);
            return outcome;
        }
    }
    return Slide(result, {0.0f, -distance, 0.0f}, Pass::Down, stepping);
}

CharacterMotor::Outcome CharacterMotor::Slide(Result& result, glm::vec3 motion, Pass pass, bool stepping) const {
    Outcome outcome;
    const float requested = glm::length(motion);
    if (requested < kMinMove) return outcome;
    const glm::vec3 direction = motion / requested;
    float travelled = 0.0f;

    for (int i = 0; i < kMaxSlideIterations; ++i) {
        const float length = glm::length(motion);
        if (length < kMinMove) break;
        const glm::vec3 step = motion / length;
        const auto hit = _physics.SweepCapsule(_capsule, result.center, result.center + motion);
        if (!hit) {
            result.center += motion;
            travelled += length;
            break;
        }

        // Stop a gap short of the surface and report the contact.
        const glm::vec3 normal = hit->normal;
        const float approach = std::max(-glm::dot(step, normal), kMinApproach);
        const float advance = std::max(hit->distance - kContactGap / approach, 0.0f);
        result.center += step * advance;
        // Already closer than the gap (a glancing slide lost it): step back out along the
        // normal, or every later sweep meets this surface at once with a noisy normal and
        // stops, as at the seam where two blocks of one wall meet.
        const float gap = (hit->distance - advance) * approach;
        if (gap < kContactGap) result.center += normal * (kContactGap - gap);
        travelled += advance;
        result.hits.push_back({hit->collider, hit->point, normal, direction, travelled});
        const bool walkable = Walkable(normal);

        if (pass == Pass::Up) {
            outcome.blocked = true;
            break;
        }
        glm::vec3 plane = normal;
        if (pass == Pass::Side && !walkable) {
            // Walls and steep slopes stop walking but never lift: slide along them level.
            result.flags |= CollisionFlags::Sides;
            outcome.blocked = true;
            plane = Horizontal(normal);
            if (glm::length(plane) < 1e-4f) break;
            plane = glm::normalize(plane);
        }
        if (pass == Pass::Down) {
            // While stepping, the height that counts is the top found just past the contact:
            // Bullet rounds box edges, so the contact itself sits a little lower.
            float groundY = hit->point.y;
            bool supported = walkable;
            if (float topY = 0.0f; stepping && StepEdgeUnder(*hit, topY)) {
                supported = true;
                groundY = std::max(groundY, topY);
            }
            if (supported) {
                result.flags |= CollisionFlags::Below;
                outcome.landed = true;
                outcome.groundY = groundY;
                break;
            }
            // Too steep to stand on: slide down along it.
            result.flags |= CollisionFlags::Sides;
            outcome.steep = true;
        }

        const glm::vec3 remaining = step * (length - advance);
        motion = remaining - glm::dot(remaining, plane) * plane;
        // Never turn back against what was asked.
        if (glm::dot(motion, direction) <= 0.0f) break;
    }
    return outcome;
}

bool CharacterMotor::StepEdgeUnder(const ShapeHit& hit, float& groundY) const {
    // A rounded capsule meets the edge of a step at a slant. Look just past the contact: a
    // walkable top there makes it a step to stand on, not a slope.
    const glm::vec3 inward = -Horizontal(hit.normal);
    if (hit.normal.y < kMinEdgeNormalY || glm::length(inward) < 1e-4f) return false;
    const glm::vec3 from = hit.point + glm::normalize(inward) * kEdgeProbeInset + glm::vec3(0.0f, kEdgeProbeRise, 0.0f);
    RaycastHit ground;
    if (!_physics.Raycast(from, {0.0f, -1.0f, 0.0f}, 2.0f * kEdgeProbeRise, &ground, _capsule.layerMask, _settings.self))
        return false;
    if (!Walkable(ground.normal)) return false;
    groundY = ground.point.y;
    return true;
}

glm::vec3 CharacterMotor::Depenetrate(glm::vec3 center) const {
    for (int i = 0; i < kMaxDepenetrationSteps; ++i) {
        const std::vector<Penetration> overlaps = _physics.CapsulePenetrations(_capsule, center);
        const auto deepest = std::max_element(overlaps.begin(), overlaps.end(),
                                              [](const Penetration& a, const Penetration& b) { return a.depth < b.depth; });
        if (deepest == overlaps.end() || deepest->depth <= kPenetrationSlop) break;
        center += deepest->normal * (deepest->depth + kContactGap);
    }
    return center;
}

}  // namespace engine
