/*
 * Turns a character controller's contact into an impulse on the body it hit, once that body passes
 * the checks on kind, layer and direction.
 */
#include "src/player/BasicRigidBodyPush.h"

#include <glm/glm.hpp>

#include "engine/Core/GameObject.h"
#include "engine/Physics/Collider.h"
#include "engine/Physics/ControllerColliderHit.h"
#include "engine/Physics/LayerMatrix.h"
#include "engine/Physics/Rigidbody.h"

namespace {
// A move pointing further down than this is standing or landing on the body: no push.
constexpr float kSteepestPushDown = -0.3f;
}  // namespace

void BasicRigidBodyPush::OnControllerColliderHit(const engine::ControllerColliderHit& hit) {
    if (canPush) PushRigidBodies(hit);
}

void BasicRigidBodyPush::PushRigidBodies(const engine::ControllerColliderHit& hit) {
    engine::Rigidbody* body = hit.collider ? hit.collider->attachedRigidbody() : nullptr;
    if (!body || body->isKinematic()) return;
    // The layer number becomes a single bit to test against pushLayers: layer 3 gives 1 << 3 = 8.
    const std::uint32_t bodyLayerMask = 1u << engine::LayerMatrix::Sanitize(body->gameObject().layer);
    if ((bodyLayerMask & pushLayers) == 0) return;
    if (hit.moveDirection.y < kSteepestPushDown) return;
    // Dropping y keeps the push level. The rest is not normalised again, so a move of (0.8, -0.2,
    // 0) at strength 1.1 gives an impulse of 0.88 along x.
    const glm::vec3 pushDirection(hit.moveDirection.x, 0.0f, hit.moveDirection.z);
    body->AddForce(pushDirection * strength, engine::ForceMode::Impulse);
}
