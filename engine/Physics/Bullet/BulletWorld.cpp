/*
 * Keeps one Bullet rigid body per collider and carries poses both ways between it and the scene.
 * Bodies live in reusable slots, reached through handles that go stale once their slot is emptied.
 * SyncTransforms pushes changed transforms in, Step advances the simulation in fixed steps, and
 * WriteBack copies simulated poses out; a transform version stored per body stops a written-back
 * pose from being taken for a move by code. Changes of shape, kind or layer go through Rebuild,
 * which replaces the Bullet object but keeps the slot and handle.
 */
#include "engine/Physics/Bullet/BulletWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/Core/GameObject.h"
#include "engine/Core/Transform.h"
#include "engine/Physics/Bullet/BulletConvert.h"
#include "engine/Physics/Bullet/BulletQueries.h"
#include "engine/Physics/Collider.h"
#include "engine/Physics/LayerMatrix.h"
#include "engine/Physics/Rigidbody.h"

namespace engine {

namespace {

constexpr float kStepSlack = 1e-5f;     // (s) a frame a hair short of a step still takes it
constexpr float kMinExtent = 1e-3f;     // (m) smallest half extent or radius built
constexpr float kBoxMargin = 0.04f;     // Bullet's usual margin, shrunk for small boxes
constexpr float kFriction = 0.6f;

std::unique_ptr<btCollisionShape> MakeShape(const ColliderShape& shape) {
    switch (shape.type) {
        case ColliderShape::Type::Sphere:
            return std::make_unique<btSphereShape>(std::max(shape.radius, kMinExtent));
        case ColliderShape::Type::Capsule: {
            const float radius = std::max(shape.radius, kMinExtent);
            // Bullet wants the distance between the cap centres, not the full height: height 2
            // with radius 0.5 gives 1. A height below two radii gives 0, which leaves a sphere.
            return std::make_unique<btCapsuleShape>(radius, std::max(shape.height - 2.0f * radius, 0.0f));
        }
        case ColliderShape::Type::Box:
            break;
    }
    // Bullet takes half extents. A size of (2, 0.1, 2) gives (1, 0.05, 1), and the margin set
    // below then becomes 0.0125 instead of 0.04.
    const glm::vec3 half = glm::max(shape.size * 0.5f, glm::vec3(kMinExtent));
    auto box = std::make_unique<btBoxShape>(ToBullet(half));
    // The margin sits inside the box; it must not eat a thin box.
    box->setMargin(std::min(kBoxMargin, 0.25f * std::min({half.x, half.y, half.z})));
    return box;
}

btTransform PoseOf(const BulletBody& body) {
    const Transform& transform = body.owner->transform();
    const glm::quat rotation = transform.Rotation();
    // The centre offset turns with the object: offset (1, 0, 0) on an object at (5, 0, 0) turned
    // 90 degrees about y lands at (5, 0, -1). An upright body drops the rotation from its pose,
    // but its offset is still turned.
    const glm::vec3 position = transform.Position() + rotation * body.settings.shape.center;
    return btTransform(body.settings.upright ? btQuaternion::getIdentity() : ToBullet(rotation), ToBullet(position));
}

btTransform Lerp(const btTransform& from, const btTransform& to, float t) {
    btTransform result;
    result.setOrigin(from.getOrigin().lerp(to.getOrigin(), t));
    result.setRotation(from.getRotation().slerp(to.getRotation(), t));
    return result;
}

// Bullet scales speed by (1 - damping)^t; drag asks for exp(-drag t).
float BulletDamping(float drag) { return 1.0f - std::exp(-drag); }

// Bullet's pools are touched whole when made (4096 contacts by default, megabytes at every
// start); a world of this size keeps far fewer at once, and more come from the heap.
btDefaultCollisionConstructionInfo PoolSizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 512;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 512;
    return info;
}

}  // namespace

// The dynamics world keeps raw pointers to the dispatcher, broadphase, solver and configuration,
// and the pair cache keeps one to the filter, so all of them must outlive their use by the world.
BulletWorld::BulletWorld(const LayerMatrix& layers)
    : _layers(layers),
      _pairFilter(layers),
      _configuration(std::make_unique<btDefaultCollisionConfiguration>(PoolSizes())),
      _dispatcher(std::make_unique<btCollisionDispatcher>(_configuration.get())),
      _broadphase(std::make_unique<btDbvtBroadphase>()),
      _solver(std::make_unique<btSequentialImpulseConstraintSolver>()),
      _world(std::make_unique<btDiscreteDynamicsWorld>(_dispatcher.get(), _broadphase.get(), _solver.get(),
                                                       _configuration.get())) {
    _world->setGravity(btVector3(0.0f, -9.81f, 0.0f));
    _world->getPairCache()->setOverlapFilterCallback(&_pairFilter);
    // Static bodies keep their boxes; moved ones are refreshed one by one.
    _world->setForceUpdateAllAabbs(false);
}

BulletWorld::~BulletWorld() {
    // Bodies are taken out here, while the world still exists, because members are destroyed only
    // after this destructor's body has run.
    for (Slot& slot : _slots)
        if (slot.body) Unbuild(*slot.body);
}

PhysicsHandle BulletWorld::Add(Collider& owner, Rigidbody* driver) {
    std::uint32_t index;
    if (!_freeSlots.empty()) {
        index = _freeSlots.back();
        _freeSlots.pop_back();
    } else {
        index = static_cast<std::uint32_t>(_slots.size());
        _slots.emplace_back();
    }
    Slot& slot = _slots[index];
    // Each reuse of a slot gets a new generation, so handles to its previous body no longer match
    // in Find. A wrap to zero becomes 1, so no body is ever given generation 0.
    slot.generation = slot.generation + 1 == 0 ? 1 : slot.generation + 1;
    // The body is allocated on its own so that its address stays fixed when _slots grows; Bullet's
    // user pointer relies on that.
    slot.body = std::make_unique<BulletBody>();
    BulletBody& body = *slot.body;
    body.handle = {index, slot.generation};
    body.owner = &owner;
    body.gameObject = &owner.gameObject();
    body.driver = driver;
    Build(body);
    ++_count;
    return body.handle;
}

void BulletWorld::Remove(PhysicsHandle handle) {
    BulletBody* body = Find(handle);
    // Stale handles are ignored, so removing the same body twice neither frees the slot twice nor
    // miscounts.
    if (!body) return;
    Unbuild(*body);
    _slots[handle.index].body.reset();
    _freeSlots.push_back(handle.index);
    --_count;
}

BulletBody* BulletWorld::Find(PhysicsHandle handle) const {
    if (!handle || handle.index >= _slots.size()) return nullptr;
    const Slot& slot = _slots[handle.index];
    // After Remove the generation still matches until the slot is reused, but the slot's body is
    // null, so the result is null either way.
    return slot.generation == handle.generation ? slot.body.get() : nullptr;
}

void BulletWorld::SetDriver(PhysicsHandle handle, Rigidbody* driver) {
    if (BulletBody* body = Find(handle)) {
        body->driver = driver;
        // The driver determines the kind, mass and damping, all of which are fixed when the body
        // is built.
        Rebuild(*body);
    }
}

void BulletWorld::Rebuild(PhysicsHandle handle) {
    if (BulletBody* body = Find(handle)) Rebuild(*body);
}

void BulletWorld::RebuildAll() {
    for (Slot& slot : _slots)
        if (slot.body) Rebuild(*slot.body);
}

void BulletWorld::Build(BulletBody& body) {
    // Settings are read afresh on each build, which is how a rebuild picks up whatever changed on
    // the collider or its driver.
    body.settings = BodySettings::Of(*body.owner, body.driver.Get(), body.owner->_movedByCode);
    const BodySettings& settings = body.settings;
    const bool dynamic = settings.kind == BodyKind::Dynamic;
    const bool moving = settings.kind == BodyKind::Kinematic || settings.kind == BodyKind::Character;

    body.shape = MakeShape(settings.shape);
    // Bullet treats zero mass as immovable, so every kind except dynamic gets 0.
    const btScalar mass = dynamic ? settings.mass : 0.0f;
    btVector3 inertia(0.0f, 0.0f, 0.0f);
    if (dynamic) body.shape->calculateLocalInertia(mass, inertia);
    // No motion state is passed; poses are exchanged directly through the body's world transform.
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, body.shape.get(), inertia);
    info.m_startWorldTransform = PoseOf(body);
    info.m_linearDamping = BulletDamping(settings.drag);
    info.m_angularDamping = BulletDamping(settings.angularDrag);
    info.m_friction = kFriction;
    body.rigid = std::make_unique<btRigidBody>(info);

    btRigidBody& rigid = *body.rigid;
    int flags = rigid.getCollisionFlags();
    // Zero mass has already marked the body static, so that flag is swapped for the kinematic one.
    if (moving) flags = (flags & ~btCollisionObject::CF_STATIC_OBJECT) | btCollisionObject::CF_KINEMATIC_OBJECT;
    if (settings.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    rigid.setCollisionFlags(flags);
    if (moving) rigid.setActivationState(DISABLE_DEACTIVATION);
    // Has to precede addRigidBody, which gives the world's gravity to dynamic bodies lacking this
    // flag.
    if (dynamic && !settings.useGravity) rigid.setFlags(rigid.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    // Also set before adding, since the pair filter finds the engine body through this pointer and
    // rejects pairs without one.
    rigid.setUserPointer(&body);

    // Taking the current pose and version as the baseline leaves a new body with no motion to
    // spread over steps and no transform change to push.
    body.steppedPose = info.m_startWorldTransform;
    body.version = body.owner->transform().Version();
    // Bullet's own groups let everything through, leaving the decision to PairFilter.
    _world->addRigidBody(&rigid, btBroadphaseProxy::AllFilter, btBroadphaseProxy::AllFilter);
}

void BulletWorld::Unbuild(BulletBody& body) {
    // Order matters: the body leaves the world before it is destroyed, and the shape goes last
    // because the body points to it.
    if (body.rigid) _world->removeRigidBody(body.rigid.get());
    body.rigid.reset();
    body.shape.reset();
}

void BulletWorld::Rebuild(BulletBody& body) {
    // Velocities live in the Bullet object, so they are read before it is destroyed and restored
    // only if the body is dynamic both before and after. Pending force and the settled flag live
    // in BulletBody and survive by themselves.
    const bool wasDynamic = body.rigid && body.IsDynamic();
    const btVector3 linear = wasDynamic ? body.rigid->getLinearVelocity() : btVector3(0, 0, 0);
    const btVector3 angular = wasDynamic ? body.rigid->getAngularVelocity() : btVector3(0, 0, 0);
    Unbuild(body);
    Build(body);
    if (wasDynamic && body.IsDynamic()) {
        body.rigid->setLinearVelocity(linear);
        body.rigid->setAngularVelocity(angular);
    }
}

void BulletWorld::SyncTransforms() {
    for (Slot& slot : _slots) {
        BulletBody* body = slot.body.get();
        if (!body) continue;
        // Checked ahead of the version test, because the layer belongs to the object and not to
        // its transform. Rebuilding makes Bullet filter the body's pairs again.
        if (LayerMatrix::Sanitize(body->gameObject->layer) != body->settings.layer) {
            Rebuild(*body);
            continue;
        }
        const Transform& transform = body->owner->transform();
        const unsigned version = transform.Version();
        if (version == body->version) continue;
        body->version = version;
        if (body->settings.kind != BodyKind::Character && transform.LossyScale() != body->settings.scale) {
            Rebuild(*body);
            continue;
        }
        const btTransform pose = PoseOf(*body);
        // The version can change while the pose ends up the same; such a body is neither moved nor
        // turned kinematic.
        if (pose == body->rigid->getWorldTransform()) continue;
        // Before its first Settle a static body can still be placed freely and stays static.
        if (body->settings.kind == BodyKind::Static && body->settled) {
            // Code moves it: from now on it is kinematic, a mover for triggers and dynamics.
            body->owner->_movedByCode = true;
            Rebuild(*body);
            continue;
        }
        body->rigid->setWorldTransform(pose);
        // A dynamic body is teleported and keeps its velocity. It is woken because a sleeping one
        // would stay put even with nothing under it.
        if (body->IsDynamic()) {
            body->rigid->setInterpolationWorldTransform(pose);
            body->rigid->activate(true);
        }
        // Automatic refreshing of all boxes is off, so without this, queries would look for the
        // body at its old place.
        _world->updateSingleAabb(body->rigid.get());
    }
}

void BulletWorld::PushPose(PhysicsHandle handle) {
    BulletBody* body = Find(handle);
    if (!body) return;
    // Recording the version keeps the next SyncTransforms from handling this move again.
    // steppedPose is left alone, so Step still spreads the motion of a kinematic or character body
    // over its steps.
    body->version = body->owner->transform().Version();
    body->rigid->setWorldTransform(PoseOf(*body));
    _world->updateSingleAabb(body->rigid.get());
}

int BulletWorld::Step(float deltaTime) {
    _accumulator += deltaTime;
    // The slack can round up to a step not quite reached, leaving a slightly negative remainder
    // that the max below lifts to zero.
    int steps = static_cast<int>((_accumulator + kStepSlack) / FixedStep);
    if (steps > MaxStepsPerFrame) {
        steps = MaxStepsPerFrame;
        // Time beyond the cap is dropped: with a cap of 4, ten due steps run as 4 and the other 6
        // are lost, so slow frames do not pile up work.
        _accumulator = steps * FixedStep;
    }
    _accumulator = std::max(0.0f, _accumulator - steps * FixedStep);
    // Leaving before the forces are cleared carries them over to the next frame that does step.
    if (steps == 0) return 0;

    // Kinematic bodies travel to their new pose over the steps, so what they push feels a
    // steady velocity instead of one jump.
    struct Motion {
        BulletBody* body;
        btTransform to;
    };
    std::vector<Motion> motions;
    for (Slot& slot : _slots) {
        BulletBody* body = slot.body.get();
        if (!body || body->IsDynamic() || !body->IsMover()) continue;
        const btTransform& now = body->rigid->getWorldTransform();
        if (!(now == body->steppedPose)) motions.push_back({body, now});
    }

    for (int i = 1; i <= steps; ++i) {
        // With 4 steps t is 0.25, 0.5, 0.75 and 1; the last step uses the target pose itself, so
        // no rounding error remains.
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        for (const Motion& motion : motions)
            motion.body->rigid->setWorldTransform(i == steps ? motion.to : Lerp(motion.body->steppedPose, motion.to, t));
        // Bullet clears applied forces after each stepSimulation call, so the pending force is
        // applied again for every step.
        for (Slot& slot : _slots) {
            BulletBody* body = slot.body.get();
            if (body && body->IsDynamic() && body->pendingForce != glm::vec3(0.0f))
                body->rigid->applyCentralForce(ToBullet(body->pendingForce));
        }
        // Zero substeps makes Bullet advance once by exactly FixedStep, since the accumulator has
        // already divided the time.
        _world->stepSimulation(FixedStep, 0, FixedStep);
    }

    for (const Motion& motion : motions) motion.body->steppedPose = motion.to;
    for (Slot& slot : _slots)
        if (slot.body) slot.body->pendingForce = glm::vec3(0.0f);
    // The step computes boxes before it moves the bodies, so they are refreshed here for queries
    // that follow.
    _world->updateAabbs();
    return steps;
}

void BulletWorld::WriteBack() {
    for (Slot& slot : _slots) {
        BulletBody* body = slot.body.get();
        if (!body || !body->IsDynamic() || !body->rigid->isActive()) continue;
        const btTransform& pose = body->rigid->getWorldTransform();
        const glm::quat rotation = ToGlm(pose.getRotation());
        // Reverses PoseOf: with a centre of (0, 1, 0) and no rotation, a body at height 3 puts its
        // object at height 2.
        const glm::vec3 position = ToGlm(pose.getOrigin()) - rotation * body->settings.shape.center;
        Transform& transform = body->owner->transform();
        transform.SetPositionAndRotation(position, rotation);
        // Read after the write, so SyncTransforms does not see this change as a move by code.
        body->version = transform.Version();
    }
}

std::vector<TriggerOverlap> BulletWorld::FindTriggerOverlaps() {
    std::vector<TriggerOverlap> overlaps;
    const BulletQueries queries(*_world);
    for (Slot& slot : _slots) {
        BulletBody* trigger = slot.body.get();
        if (!trigger || !trigger->IsTrigger()) continue;
        // A resting volume only hears movers; a moving one hears everything.
        const QueryFilter filter{_layers.MaskOf(trigger->settings.layer), false, trigger->gameObject, false,
                                 !trigger->IsMover()};
        // The cast holds because MakeShape builds only spheres, capsules and boxes, which are all
        // convex.
        const auto& shape = static_cast<const btConvexShape&>(*trigger->shape);
        for (const BulletBody* other : queries.Overlapping(shape, trigger->rigid->getWorldTransform(), filter, trigger))
            overlaps.push_back({trigger->owner, other->owner});
    }
    return overlaps;
}

void BulletWorld::Settle() {
    // From here on, a pose change of a static body makes SyncTransforms turn it kinematic.
    for (Slot& slot : _slots)
        if (slot.body) slot.body->settled = true;
}

glm::vec3 BulletWorld::Gravity() const { return ToGlm(_world->getGravity()); }

void BulletWorld::SetGravity(glm::vec3 gravity) {
    _world->setGravity(ToBullet(gravity));
    // Bodies already in the world keep the gravity they were given; hand them the new one.
    for (Slot& slot : _slots) {
        BulletBody* body = slot.body.get();
        if (body && body->IsDynamic() && body->settings.useGravity) {
            body->rigid->setGravity(ToBullet(gravity));
            // Sleeping bodies are woken, or they would not respond to the new gravity.
            body->rigid->activate(true);
        }
    }
}

// The velocity setters and AddForce all pass through here, so they do nothing for stale handles
// and for bodies that are not simulated.
btRigidBody* BulletWorld::DynamicRigid(PhysicsHandle handle) const {
    BulletBody* body = Find(handle);
    return body && body->IsDynamic() ? body->rigid.get() : nullptr;
}

glm::vec3 BulletWorld::Velocity(PhysicsHandle handle) const {
    BulletBody* body = Find(handle);
    return body ? ToGlm(body->rigid->getLinearVelocity()) : glm::vec3(0.0f);
}

void BulletWorld::SetVelocity(PhysicsHandle handle, glm::vec3 velocity) {
    if (btRigidBody* rigid = DynamicRigid(handle)) {
        rigid->setLinearVelocity(ToBullet(velocity));
        rigid->activate(true);
    }
}

glm::vec3 BulletWorld::AngularVelocity(PhysicsHandle handle) const {
    BulletBody* body = Find(handle);
    return body ? ToGlm(body->rigid->getAngularVelocity()) : glm::vec3(0.0f);
}

void BulletWorld::SetAngularVelocity(PhysicsHandle handle, glm::vec3 velocity) {
    if (btRigidBody* rigid = DynamicRigid(handle)) {
        rigid->setAngularVelocity(ToBullet(velocity));
        rigid->activate(true);
    }
}

// Force and Acceleration add up in pendingForce and act during the next steps, while Impulse and
// VelocityChange alter the velocity at once.
void BulletWorld::AddForce(PhysicsHandle handle, glm::vec3 force, ForceMode mode) {
    btRigidBody* rigid = DynamicRigid(handle);
    if (!rigid) return;
    BulletBody& body = *Find(handle);
    switch (mode) {
        case ForceMode::Force:
            body.pendingForce += force;
            break;
        case ForceMode::Acceleration:
            // Multiplying by mass cancels the later division: 3 m/s² on 2 kg is stored as 6 N,
            // which accelerates it by 3 again.
            body.pendingForce += force * body.settings.mass;
            break;
        case ForceMode::Impulse:
            rigid->applyCentralImpulse(ToBullet(force));
            break;
        case ForceMode::VelocityChange:
            rigid->setLinearVelocity(rigid->getLinearVelocity() + ToBullet(force));
            break;
    }
    rigid->activate(true);
}

bool BulletWorld::IsSleeping(PhysicsHandle handle) const {
    BulletBody* body = Find(handle);
    // Stale handles and bodies that are not dynamic also count as sleeping.
    return !body || !body->IsDynamic() || !body->rigid->isActive();
}

}  // namespace engine
