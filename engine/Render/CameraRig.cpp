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
    if (_snap || damping <= 0.0f) {
        _pivot = targetPosition;
        _pivotVelocity = glm::vec3(0.0f);
        _snap = false;
    } else {
        for (int axis = 0; axis < 3; ++axis)
            _pivot[axis] = Mathf::SmoothDamp(_pivot[axis], targetPosition[axis], _pivotVelocity[axis], damping,
                                             Mathf::Infinity, deltaTime);
    }

    // 2. Over the shoulder and back along the view.
    const glm::vec3 desired = _pivot + rotation * (shoulderOffset + glm::vec3(0.0f, 0.0f, -distance));
    const glm::vec3 arm = desired - _pivot;
    const float length = glm::length(arm);

    // 3. Pulled in to the first obstacle between the pivot and that point.
    const float reach = length > kShortestArm ? Reach(_pivot, desired, length) : length;
    _blocked = reach < length;
    _currentDistance = reach;
    const glm::vec3 position = length > kShortestArm ? _pivot + arm * (reach / length) : desired;

    transform().SetPositionAndRotation(position, rotation);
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
