#include "engine/Render/CameraRig.h"

#include <algorithm>

#include "engine/Core/Scene.h"
#include "engine/Core/Time.h"
#include "engine/Math/Mathf.h"
#include "engine/Physics/CharacterController.h"
#include "engine/Physics/PhysicsSystem.h"
#include "engine/Physics/RaycastHit.h"
#include "engine/Physics/ShapeHit.h"
#include "engine/Render/CameraRigDriver.h"

namespace engine {

namespace {

// Arms shorter than this are not cast along (m).
constexpr float kShortestArm = 1e-4f;

}  // namespace

void CameraRig::Place(float deltaTime) {
    Transform* target = follow.Get();
    if (!target) return;
    const glm::vec3 targetPosition = target->Position();
    const glm::quat rotation = target->Rotation();

    // 1. The pivot trails the target by the damping time; rotation stays rigid so look input
    //    shows at once.
    const bool snapped = _snap;
    if (_snap || damping <= 0.0f) {
        _pivot = targetPosition;
        _pivotVelocity = glm::vec3(0.0f);
        _snap = false;
    } else {
        for (int axis = 0; axis < 3; ++axis)
            _pivot[axis] = Mathf::SmoothDamp(_pivot[axis], targetPosition[axis], _pivotVelocity[axis], damping,
                                             Mathf::Infinity, deltaTime);
    }

    // 2. Lifted over the character's head while what stands behind it leaves no room on the
    //    arm: at once when it needs more lift, back down smoothly.
    const Lift wanted = LiftNeeded(rotation);
    const float wantedLift = wanted.degrees;
    if (snapped || returnTime <= 0.0f || wantedLift >= _lift) {
        _lift = wantedLift;
        _liftVelocity = 0.0f;
    } else {
        _lift = std::max(Mathf::SmoothDamp(_lift, wantedLift, _liftVelocity, returnTime, Mathf::Infinity, deltaTime),
                         wantedLift);
    }
    _overhead = _lift > 0.0f;
    const glm::quat view = _overhead ? rotation * Mathf::Euler(_lift, 0.0f, 0.0f) : rotation;

    // 3. Over the shoulder and back along the view.
    const glm::vec3 desired = _pivot + view * (shoulderOffset + glm::vec3(0.0f, 0.0f, -distance));
    const glm::vec3 arm = desired - _pivot;
    const float length = glm::length(arm);

    // 4. Pulled in to the first obstacle between the pivot and that point at once; back out
    //    smoothly once it is gone, never into the character.
    float reach = length;
    if (length > kShortestArm) {
        if (!wanted.swept || _lift != wantedLift)
            reach = Reach(_pivot, desired, length);
        else if (wanted.blocked)
            reach = wanted.reach;
    }
    _blocked = reach < length;
    const bool easeOut = !snapped && returnTime > 0.0f && reach > _currentDistance;
    if (easeOut) {
        const float eased =
            Mathf::SmoothDamp(_currentDistance, reach, _distanceVelocity, returnTime, Mathf::Infinity, deltaTime);
        const float clear = length > kShortestArm ? ClearOfCharacter(_pivot, arm / length, length) : 0.0f;
        _currentDistance = std::clamp(eased, std::min(clear, reach), reach);
    } else {
        _currentDistance = reach;
        _distanceVelocity = 0.0f;
    }
    const glm::vec3 position = length > kShortestArm ? _pivot + arm * (_currentDistance / length) : desired;

    transform().SetPositionAndRotation(position, view);
}

void CameraRig::Snap() { _snap = true; }

void CameraRig::OnEnable() { Snap(); }

void CameraRig::LateUpdate() {
    if (!(follow == _followSeen)) {
        _followSeen = follow;
        Snap();
        RenewDriver();
    }
    if (!DriverWillPlace()) Place(Time::DeltaTime());
}

void CameraRig::OnDestroy() {
    if (CameraRigDriver* driver = _driver.Get(); driver && !gameObject().IsDestroying())
        gameObject().scene().Destroy(*driver);
    _driver = nullptr;
}

void CameraRig::RenewDriver() {
    if (CameraRigDriver* old = _driver.Get()) gameObject().scene().Destroy(*old);
    _driver = nullptr;
    if (follow) _driver = &gameObject().AddComponent<CameraRigDriver>(*this);
}

bool CameraRig::DriverWillPlace() const {
    const CameraRigDriver* driver = _driver.Get();
    return driver && driver->IsLive() && driver->Ready() && !gameObject().IsDestroying();
}

const GameObject* CameraRig::IgnoredObject() const {
    if (const GameObject* chosen = ignore.Get()) return chosen;
    for (const Transform* t = follow.Get(); t; t = t->Parent())
        if (t->gameObject().GetComponent<CharacterController>()) return &t->gameObject();
    return nullptr;
}

namespace {

// Distance from a point to the segment [a, b] (m).
float DistanceToSegment(glm::vec3 point, glm::vec3 a, glm::vec3 b) {
    const glm::vec3 ab = b - a;
    const float lengthSquared = glm::dot(ab, ab);
    const float t = lengthSquared > 0.0f ? std::clamp(glm::dot(point - a, ab) / lengthSquared, 0.0f, 1.0f) : 0.0f;
    return glm::distance(point, a + ab * t);
}

// The axis of an upright capsule controller and its radius grown by `margin` (m).
struct Capsule {
    glm::vec3 bottom{0.0f};
    glm::vec3 top{0.0f};
    float radius = 0.0f;
};

Capsule CapsuleOf(const CharacterController& controller, float margin) {
    const glm::vec3 center = controller.transform().Position() + controller.center();
    const float half = std::max(controller.height() * 0.5f - controller.radius(), 0.0f);
    return {center - glm::vec3(0.0f, half, 0.0f), center + glm::vec3(0.0f, half, 0.0f), controller.radius() + margin};
}

// A little room between the camera's sphere and the character (m).
constexpr float kCharacterRoom = 0.05f;
constexpr int kBisections = 16;
// The lift over the character's head is looked for in steps of this (degrees).
constexpr float kLiftStep = 5.0f;
// Sine of the steepest downward view the lift makes (85 degrees).
constexpr float kSteepestView = 0.996f;

}  // namespace

float CameraRig::ClearOfCharacter(glm::vec3 pivot, glm::vec3 direction, float length) const {
    const GameObject* character = IgnoredObject();
    const CharacterController* controller = character ? character->GetComponent<CharacterController>() : nullptr;
    if (!controller || !controller->IsLive()) return 0.0f;
    const Capsule capsule = CapsuleOf(*controller, collisionRadius + kCharacterRoom);
    const auto inside = [&](float t) {
        return DistanceToSegment(pivot + direction * t, capsule.bottom, capsule.top) < capsule.radius;
    };
    if (!inside(0.0f)) return 0.0f;
    if (inside(length)) return length;
    // The capsule is convex: along the arm the camera leaves it once.
    float low = 0.0f;
    float high = length;
    for (int i = 0; i < kBisections; ++i) {
        const float mid = (low + high) * 0.5f;
        (inside(mid) ? low : high) = mid;
    }
    return high;
}

CameraRig::Lift CameraRig::LiftNeeded(glm::quat rotation) const {
    float lift = 0.0f;
    for (; lift < 180.0f; lift += kLiftStep) {
        const glm::quat view = rotation * Mathf::Euler(lift, 0.0f, 0.0f);
        const glm::vec3 arm = view * (shoulderOffset + glm::vec3(0.0f, 0.0f, -distance));
        const float length = glm::length(arm);
        if (length <= kShortestArm) return {lift};
        // Straight down is as far as it goes.
        if ((view * glm::vec3(0.0f, 0.0f, 1.0f)).y < -kSteepestView) return {lift};
        const float reach = Reach(_pivot, _pivot + arm, length);
        if (reach >= ClearOfCharacter(_pivot, arm / length, length)) return {lift, true, reach < length, reach};
    }
    return {lift};
}

float CameraRig::Reach(glm::vec3 pivot, glm::vec3 desired, float length) const {
    PhysicsSystem* physics = PhysicsSystem::Find();
    if (!physics) return length;
    // Queries see the world as last synced; targets and walls may have moved since physics ran.
    physics->SyncTransforms();
    const GameObject* ignored = IgnoredObject();
    if (collisionRadius > 0.0f) {
        CapsuleQuery sphere;
        sphere.radius = collisionRadius;
        sphere.height = 2.0f * collisionRadius;
        sphere.layerMask = collisionMask;
        sphere.ignore = ignored;
        if (const auto hit = physics->SweepCapsule(sphere, pivot, desired))
            return std::clamp(hit->distance, 0.0f, length);
        return length;
    }
    RaycastHit hit;
    if (physics->Raycast(pivot, desired - pivot, length, &hit, collisionMask, ignored))
        return std::clamp(hit.distance, 0.0f, length);
    return length;
}

}  // namespace engine
