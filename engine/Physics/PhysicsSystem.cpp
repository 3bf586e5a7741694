/*
 * Runs the physics frame and ties colliders and rigid bodies to the bodies held by BulletWorld. A
 * collider's _handle names its body, and a Rigidbody's _body equals that handle while it drives
 * it. During that link the velocities live in the world; when it ends they are copied back into
 * the Rigidbody, ready for the next body. Trigger overlaps pass through the tracker, and Deliver
 * hands the resulting enters and exits to the components on both objects.
 */
#include "engine/Physics/PhysicsSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/Core/ErrorPolicy.h"
#include "engine/Core/Engine.h"
#include "engine/Physics/Bullet/BulletConvert.h"
#include "engine/Physics/Bullet/BulletQueries.h"
#include "engine/Physics/Bullet/BulletWorld.h"
#include "engine/Physics/CharacterController.h"
#include "engine/Physics/ComponentCalls.h"
#include "engine/Physics/ITriggerHandler.h"
#include "engine/Physics/Rigidbody.h"

namespace engine {

namespace {

constexpr float kFarthestRay = 1e6f;  // (m) stands in for an endless ray

bool IsCharacter(const Collider& collider) { return dynamic_cast<const CharacterController*>(&collider); }

btCapsuleShape CapsuleShape(const CapsuleQuery& capsule) {
    // Bullet measures a capsule between the centres of its caps, so both radii come off the total
    // height: radius 0.5 and height 2 give 1. A capsule too low for its caps gets 0 and acts as a
    // sphere.
    return btCapsuleShape(capsule.radius, std::max(capsule.height - 2.0f * capsule.radius, 0.0f));
}

}  // namespace

// _layers is declared before _world, so it is already built when the world receives it and is
// destroyed after the world.
PhysicsSystem::PhysicsSystem() : _world(std::make_unique<BulletWorld>(_layers)) {}

// Defined here because unique_ptr needs the complete BulletWorld type to delete it.
PhysicsSystem::~PhysicsSystem() = default;

PhysicsSystem* PhysicsSystem::Find() {
    Engine* engine = Engine::TryCurrent();
    return engine ? engine->GetSystem<PhysicsSystem>() : nullptr;
}

void PhysicsSystem::OnPhysics(Engine&, float deltaTime) {
    // 1. What code moved since the last frame goes into the world.
    _world->SyncTransforms();
    // A short frame may complete no fixed step. The transforms are then left alone, but triggers
    // are still updated, since the sync above may have moved a collider into or out of a volume.
    if (deltaTime > 0.0f) {
        // 2. Simulate in fixed steps and hand simulated poses back to the transforms.
        if (_world->Step(deltaTime) > 0) _world->WriteBack();
        // 3. Who is inside which volume now; tell both sides what changed.
        Deliver(_triggers.Update(_world->FindTriggerOverlaps()));
    }
    _world->Settle();
}

glm::vec3 PhysicsSystem::gravity() const { return _world->Gravity(); }

void PhysicsSystem::SetGravity(glm::vec3 gravity) { _world->SetGravity(gravity); }

void PhysicsSystem::IgnoreLayerCollision(int a, int b, bool ignore) {
    // Read before the write to learn whether anything changes: before equals ignore when a
    // colliding pair is now ignored or an ignored pair is restored. Repeating a setting therefore
    // costs no rebuild. A bad layer reads as 0 here, and SetCollides then throws before anything
    // is altered.
    const bool before = _layers.Collides(a, b);
    _layers.SetCollides(a, b, !ignore);
    // Pairs Bullet already keeps were filtered with the old matrix.
    if (before == ignore) _world->RebuildAll();
}

bool PhysicsSystem::GetIgnoreLayerCollision(int a, int b) const { return !_layers.Collides(a, b); }

bool PhysicsSystem::CheckSphere(glm::vec3 center, float radius, std::uint32_t layerMask) {
    return !OverlapSphere(center, radius, layerMask).empty();
}

std::vector<Collider*> PhysicsSystem::OverlapSphere(glm::vec3 center, float radius, std::uint32_t layerMask) {
    // A negative radius is treated as 0.
    const btSphereShape sphere(std::max(radius, 0.0f));
    const BulletQueries queries(_world->World());
    std::vector<Collider*> result;
    for (const BulletBody* body :
         queries.Overlapping(sphere, btTransform(btQuaternion::getIdentity(), ToBullet(center)), {layerMask, false, nullptr}))
        result.push_back(body->owner);
    // Sorting by id makes the order independent of how Bullet lists the overlaps; AddCollider
    // hands the ids out in rising order at first entry.
    std::sort(result.begin(), result.end(), [](Collider* a, Collider* b) { return a->physicsId() < b->physicsId(); });
    return result;
}

bool PhysicsSystem::Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, RaycastHit* hit,
                            std::uint32_t layerMask, const GameObject* ignore) {
    const float length = glm::length(direction);
    // A direction this short cannot be normalised reliably. The negated comparison also turns away
    // a NaN distance, which a plain <= 0 test would let through.
    if (length < 1e-6f || !(maxDistance > 0.0f)) return false;
    // An infinite distance times a zero direction component would be NaN and spoil the end point
    // of an axis-aligned ray.
    const float reach = std::min(maxDistance, kFarthestRay);
    const BulletQueries queries(_world->World());
    const auto found = queries.Ray(origin, origin + direction / length * reach, {layerMask, false, ignore, true});
    if (!found) return false;
    if (hit) *hit = RaycastHit{found->point, found->normal, found->distance, found->body->owner};
    return true;
}

std::optional<ShapeHit> PhysicsSystem::SweepCapsule(const CapsuleQuery& capsule, glm::vec3 from, glm::vec3 to) {
    const btCapsuleShape shape = CapsuleShape(capsule);
    const BulletQueries queries(_world->World());
    const auto found = queries.Sweep(shape, from, to, {capsule.layerMask, false, capsule.ignore, true});
    if (!found) return std::nullopt;
    return ShapeHit{found->body->owner, found->point, found->normal, found->distance};
}

std::vector<Penetration> PhysicsSystem::CapsulePenetrations(const CapsuleQuery& capsule, glm::vec3 center) {
    btCapsuleShape shape = CapsuleShape(capsule);
    const BulletQueries queries(_world->World());
    std::vector<Penetration> result;
    // Only a negative distance is an overlap, and its sign is flipped to give a positive depth:
    // -0.02 becomes 0.02. Contacts with a near-zero normal are dropped, because normalising one
    // would give no usable direction.
    for (const BulletContact& contact : queries.Contacts(shape, btTransform(btQuaternion::getIdentity(), ToBullet(center)),
                                                         {capsule.layerMask, false, capsule.ignore, true}))
        if (contact.distance < 0.0f && glm::length(contact.normal) > 0.5f)
            result.push_back({contact.body->owner, glm::normalize(contact.normal), -contact.distance});
    return result;
}

void PhysicsSystem::SyncTransforms() { _world->SyncTransforms(); }

std::size_t PhysicsSystem::BodyCount() const { return _world->Count(); }

void PhysicsSystem::AddCollider(Collider& collider) {
    if (collider._handle) return;
    // The id is given once and kept when the collider leaves and comes back, so its place in the
    // order stays the same. Counting starts at 1, which leaves 0 to mean never entered.
    if (collider._physicsId == 0) collider._physicsId = _nextColliderId++;
    // The object's Rigidbody simulates its first collider; the others follow the transform.
    Rigidbody* driver = nullptr;
    // A character controller is itself a collider but is never driven by a Rigidbody. A Rigidbody
    // that already has a body is not free, so later colliders of the object get no driver.
    if (!IsCharacter(collider))
        if (Rigidbody* body = collider.gameObject().GetComponent<Rigidbody>(); body && body->IsLive() && !body->_body)
            driver = body;
    collider._handle = _world->Add(collider, driver);
    if (driver) {
        driver->_body = collider._handle;
        _world->SetVelocity(collider._handle, driver->_velocity);
        _world->SetAngularVelocity(collider._handle, driver->_angularVelocity);
    }
}

void PhysicsSystem::RemoveCollider(Collider& collider) {
    if (!collider._handle) return;
    BulletBody* body = _world->Find(collider._handle);
    Rigidbody* driver = body ? body->driver.Get() : nullptr;
    if (driver) {
        // The velocities must be read while the body still exists. Clearing _body matters too,
        // because AttachRigidbody returns at once for a Rigidbody that has one.
        driver->_velocity = _world->Velocity(collider._handle);
        driver->_angularVelocity = _world->AngularVelocity(collider._handle);
        driver->_body = {};
    }
    _world->Remove(collider._handle);
    // With its handle cleared, this collider is passed over by AttachRigidbody below, and another
    // collider of the object can take over with the saved velocities.
    collider._handle = {};
    // Its pairs are settled at the next physics frame (or at its destroy step).
    if (driver && driver->IsLive()) AttachRigidbody(*driver);
}

void PhysicsSystem::ForgetCollider(Collider& collider) {
    // The body goes first, so exit handlers run when the collider is already out of the world but
    // still exists.
    RemoveCollider(collider);
    if (collider._physicsId != 0) Deliver(_triggers.Forget(collider._physicsId));
}

void PhysicsSystem::RefreshCollider(Collider& collider) { _world->Rebuild(collider._handle); }

void PhysicsSystem::AttachRigidbody(Rigidbody& body) {
    if (body._body) return;
    // Takes the first collider that has a body without a driver. If none qualifies, the Rigidbody
    // stays without a body until AddCollider links it to a collider that goes live later.
    for (Collider* collider : body.gameObject().GetComponents<Collider>()) {
        if (!collider->_handle || IsCharacter(*collider)) continue;
        BulletBody* record = _world->Find(collider->_handle);
        if (!record || record->driver) continue;
        _world->SetDriver(collider->_handle, &body);
        body._body = collider->_handle;
        _world->SetVelocity(body._body, body._velocity);
        _world->SetAngularVelocity(body._body, body._angularVelocity);
        return;
    }
}

void PhysicsSystem::DetachRigidbody(Rigidbody& body) {
    if (!body._body) return;
    // Saved before the driver is cleared, so that a later attach resumes with the same motion.
    body._velocity = _world->Velocity(body._body);
    body._angularVelocity = _world->AngularVelocity(body._body);
    _world->SetDriver(body._body, nullptr);
    body._body = {};
}

void PhysicsSystem::RefreshRigidbody(Rigidbody& body) { _world->Rebuild(body._body); }

void PhysicsSystem::PushPose(PhysicsHandle handle) { _world->PushPose(handle); }

glm::vec3 PhysicsSystem::BodyVelocity(PhysicsHandle handle) const { return _world->Velocity(handle); }

void PhysicsSystem::SetBodyVelocity(PhysicsHandle handle, glm::vec3 velocity) { _world->SetVelocity(handle, velocity); }

glm::vec3 PhysicsSystem::BodyAngularVelocity(PhysicsHandle handle) const { return _world->AngularVelocity(handle); }

void PhysicsSystem::SetBodyAngularVelocity(PhysicsHandle handle, glm::vec3 velocity) {
    _world->SetAngularVelocity(handle, velocity);
}

void PhysicsSystem::AddBodyForce(PhysicsHandle handle, glm::vec3 force, ForceMode mode) {
    _world->AddForce(handle, force, mode);
}

bool PhysicsSystem::IsBodySleeping(PhysicsHandle handle) const { return _world->IsSleeping(handle); }

void PhysicsSystem::Deliver(const std::vector<TriggerCall>& calls) {
    for (const TriggerCall& call : calls) Deliver(call);
}

void PhysicsSystem::Deliver(const TriggerCall& call) {
    // Handlers of earlier calls in the same batch may have destroyed either collider, so both
    // references are resolved anew for each call.
    Collider* trigger = call.trigger.Get();
    Collider* other = call.other.Get();
    if (!trigger || !other) return;
    if (call.enter) {
        // A handler may end the pair before it is fully announced; then the rest is skipped.
        if (!_triggers.Contains(call.key)) return;
        // Marked before the first handler runs, so the pair already counts as entered if a handler
        // destroys a collider and ForgetCollider runs in the middle of this walk.
        _triggers.MarkEntered(call.key);
    }
    // For an enter the pair must also still be tracked; for an exit it is enough that both
    // colliders exist.
    auto keepGoing = [&] {
        return call.trigger.Get() && call.other.Get() && (!call.enter || _triggers.Contains(call.key));
    };
    // `about` is the collider on the opposite side: the volume's handlers are given other, and
    // other's handlers are given the volume.
    auto tell = [&](Collider& about) {
        return [&](ITriggerHandler& handler) {
            ErrorPolicy::Call(dynamic_cast<const Object*>(&handler), ErrorPolicy::Step::Trigger, [&] {
                if (call.enter)
                    handler.OnTriggerEnter(about);
                else
                    handler.OnTriggerExit(about);
            });
        };
    };
    CallLiveHandlers<ITriggerHandler>(trigger->gameObject(), keepGoing, tell(*other));
    // The raw pointers may dangle after the first walk, so this check must come before
    // other->gameObject() is used.
    if (!keepGoing()) return;
    CallLiveHandlers<ITriggerHandler>(other->gameObject(), keepGoing, tell(*trigger));
}

}  // namespace engine
