/*
 * Ties an object's transform to an agent slot in the crowd of one surface. Place obtains the slot,
 * Steer turns the destination and stop flags into crowd requests and detects arrival, and Follow
 * copies the crowd's position back after a step. A _slot of -1 means not placed, and the public
 * calls then do little or report failure. _lastPosition links the two directions: Follow and Warp
 * record what they wrote, and Steer treats a larger difference as a move made by other code.
 */
#include "engine/Navigation/NavMeshAgent.h"

#include <algorithm>
#include <cmath>

#include "engine/Core/GameObject.h"
#include "engine/Log/Log.h"
#include "engine/Math/Mathf.h"
#include "engine/Navigation/NavMeshSurface.h"
#include "engine/Navigation/NavigationSystem.h"
#include "engine/Navigation/Recast/RecastNavWorld.h"

namespace engine {

namespace {

// Crowd agents creep towards the end of a path; this close counts as there (m).
constexpr float ArrivalEpsilon = 0.05f;
// A transform moved further than this by code since the last crowd step is warped there (m).
constexpr float MovedByCode = 0.01f;

bool Finite(glm::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

NavMeshAgent::NavMeshAgent() = default;
NavMeshAgent::~NavMeshAgent() = default;

// Like the other setters, this stores the value even without a slot; Place hands _params to the
// crowd on joining.
void NavMeshAgent::SetSpeed(float speed) {
    _params.speed = std::max(0.0f, speed);
    if (_slot >= 0) _surface->World()->SetAgentParams(_slot, _params);
}

void NavMeshAgent::SetAcceleration(float acceleration) {
    _params.acceleration = std::max(0.0f, acceleration);
    if (_slot >= 0) _surface->World()->SetAgentParams(_slot, _params);
}

void NavMeshAgent::SetRadius(float radius) {
    _params.radius = std::max(0.01f, radius);
    if (_slot >= 0) _surface->World()->SetAgentParams(_slot, _params);
}

void NavMeshAgent::SetHeight(float height) {
    _params.height = std::max(0.01f, height);
    if (_slot >= 0) _surface->World()->SetAgentParams(_slot, _params);
}

void NavMeshAgent::SetObstacleAvoidance(bool avoidance) {
    _params.avoidance = avoidance;
    if (_slot >= 0) _surface->World()->SetAgentParams(_slot, _params);
}

bool NavMeshAgent::SetDestination(glm::vec3 target) {
    if (auto* system = NavigationSystem::Find()) system->Prepare();
    if (_slot < 0 || !Finite(target)) return false;
    RecastNavWorld& world = *_surface->World();
    // The goal may lie up to 2 m sideways and 4 m vertically from the mesh.
    const std::optional<glm::vec3> snapped = world.Nearest(target, {2.0f, 4.0f, 2.0f});
    if (!snapped) {
        // Nowhere to go: stand rather than walk on to an old goal.
        ResetPath();
        return false;
    }
    // Repeating the current goal, as callers that chase a target each frame do, must not restart
    // the walk; only the stored positions are refreshed.
    const bool same = _moving && glm::distance(*snapped, _target) < ArrivalEpsilon;
    _destination = target;
    _target = *snapped;
    _hasDestination = true;
    if (same) return true;
    _moving = false;
    _arrived = false;
    if (!_isStopped) Steer();
    return true;
}

void NavMeshAgent::ResetPath() {
    _hasDestination = false;
    if (_slot >= 0) _surface->World()->Halt(_slot);
    _moving = false;
}

void NavMeshAgent::SetIsStopped(bool stopped) {
    // Lifting a stop clears the arrival, so an agent that has been moved off its goal can walk to
    // it again. Calling this with false on an agent that wasn't stopped leaves the arrival alone.
    if (_isStopped && !stopped) _arrived = false;
    _isStopped = stopped;
    if (_slot >= 0) Steer();
}

float NavMeshAgent::remainingDistance() const {
    if (_slot < 0 || !_hasDestination) return 0.0f;
    if (_moving) return _surface->World()->AgentRemainingDistance(_slot);
    const float d = glm::distance(_surface->World()->AgentPosition(_slot), _target);
    // As close as it gets counts as there.
    if (_arrived && d <= std::max(stoppingDistance, _params.radius)) return std::min(d, stoppingDistance);
    return d <= ArrivalEpsilon ? 0.0f : d;
}

glm::vec3 NavMeshAgent::velocity() const {
    return _slot >= 0 ? _surface->World()->AgentVelocity(_slot) : glm::vec3(0.0f);
}

bool NavMeshAgent::pathPending() const { return _slot >= 0 && _moving && _surface->World()->AgentPathPending(_slot); }

bool NavMeshAgent::isOnNavMesh() const { return _slot >= 0; }

bool NavMeshAgent::Warp(glm::vec3 position) {
    if (auto* system = NavigationSystem::Find()) system->Prepare();
    if (_slot < 0 || !Finite(position)) return false;
    RecastNavWorld& world = *_surface->World();
    if (!world.Teleport(_slot, position)) {
        // The slot could not be kept: join again from the object's pose.
        Leave();
        return false;
    }
    _hasDestination = false;
    _moving = false;
    _arrived = false;
    // Recording the crowd's snapped position and writing the same one to the transform keeps Steer
    // from taking this jump for another move by code.
    _lastPosition = world.AgentPosition(_slot);
    transform().SetPosition(_lastPosition);
    return true;
}

void NavMeshAgent::OnEnable() {
    if (auto* system = NavigationSystem::Find()) system->Add(*this);
}

// The destination is kept, so once Place gives a slot again, Steer can resume the walk. The slot
// must be removed before _surface is cleared, since the surface owns the crowd it belongs to.
void NavMeshAgent::OnDisable() {
    if (_slot >= 0 && _surface) _surface->World()->RemoveAgent(_slot);
    _slot = -1;
    _surface = nullptr;
    _moving = false;
    _arrived = false;
    if (auto* system = NavigationSystem::Find()) system->Remove(*this);
}

void NavMeshAgent::Place() {
    if (_slot >= 0 && _surface) return;
    NavigationSystem* system = NavigationSystem::Find();
    if (!system) return;
    const glm::vec3 position = transform().Position();
    // A live ancestor surface with a mesh is preferred without checking its distance; otherwise
    // the first surface with mesh near the object is taken.
    NavMeshSurface* surface = gameObject().GetComponentInParent<NavMeshSurface>();
    if (surface && !surface->IsLive()) surface = nullptr;
    if (surface) surface->EnsureBaked();
    if (!surface || !surface->HasMesh()) {
        surface = nullptr;
        for (NavMeshSurface* s : system->Surfaces()) {
            s->EnsureBaked();
            if (s->HasMesh() && s->World()->Nearest(position, {2.0f, 4.0f, 2.0f})) {
                surface = s;
                break;
            }
        }
    }
    if (!surface || !surface->HasMesh()) return;
    _slot = surface->World()->AddAgent(position, _params);
    if (_slot < 0) {
        // Place is retried before each crowd step, so the flag limits this to one warning per
        // agent.
        if (!_warnedOffMesh) Log::Warning("navigation agent \"" + gameObject().name + "\" is off the navigation mesh");
        _warnedOffMesh = true;
        return;
    }
    _surface = surface;
    _moving = false;
    // This is the object's own position, not the mesh point, so Steer sees no move and Follow
    // still carries the object onto the mesh.
    _lastPosition = position;
}

// Drops the agent's side of the link without calling RemoveAgent, unlike OnDisable. The
// destination survives for the next Place.
void NavMeshAgent::Leave() {
    _slot = -1;
    _surface = nullptr;
    _moving = false;
    _arrived = false;
}

void NavMeshAgent::Steer() {
    if (_slot < 0 || !_surface) return;
    RecastNavWorld& world = *_surface->World();
    // A pose set by code since the last step: the agent continues from there.
    if (glm::distance(transform().Position(), _lastPosition) > MovedByCode) {
        // Warp forgets the destination, so it is saved and requested again afterwards.
        // SetDestination may call Steer once more; that call gets past this test because Warp has
        // made the transform match _lastPosition.
        const bool hadDestination = _hasDestination;
        const glm::vec3 destination = _destination;
        if (!Warp(transform().Position())) return;
        if (hadDestination) SetDestination(destination);
        return;
    }
    if (!_hasDestination || _isStopped) {
        if (_moving) world.Halt(_slot);
        _moving = false;
        return;
    }
    if (!_moving) {
        if (_arrived) return;
        // Halted by a stop or newly placed: walk again only when still too far.
        const float d = glm::distance(world.AgentPosition(_slot), _target);
        // If SetTarget fails, _moving stays false and the next Steer tries again.
        if (d > std::max(stoppingDistance, ArrivalEpsilon) && world.SetTarget(_slot, _target)) _moving = true;
        return;
    }
    // Arrived: within the stopping distance, or creeping within a radius of a goal by a wall,
    // which avoidance never lets it touch.
    if (world.AgentPathPending(_slot)) return;
    const float remaining = world.AgentRemainingDistance(_slot);
    // With the defaults, creeping means within 0.4 m of the goal and slower than 0.35 m/s.
    const bool creeping = remaining <= _params.radius && glm::length(world.AgentVelocity(_slot)) < 0.1f * _params.speed;
    if (remaining <= std::max(stoppingDistance, ArrivalEpsilon) || creeping) {
        // An unreachable goal ends where the crowd's partial path ends.
        _target = world.AgentTarget(_slot);
        world.Halt(_slot);
        _moving = false;
        _arrived = true;
    }
}

void NavMeshAgent::Follow(float dt) {
    if (_slot < 0 || !_surface) return;
    RecastNavWorld& world = *_surface->World();
    const glm::vec3 position = world.AgentPosition(_slot);
    // The exact comparison avoids writing the transform while the agent stands still.
    if (position != _lastPosition) transform().SetPosition(position);
    _lastPosition = position;
    if (!updateRotation) return;
    const glm::vec3 v = world.AgentVelocity(_slot);
    // Below 0.1 m/s of horizontal speed the direction is too unsteady to face, so the object keeps
    // its heading.
    if (v.x * v.x + v.z * v.z < 0.01f) return;
    const float current = transform().EulerAngles().y;
    const float wanted = std::atan2(v.x, v.z) * Mathf::Rad2Deg;
    const float delta = Mathf::DeltaAngle(current, wanted);
    const float step = angularSpeed * dt;
    // At 360 degrees/s and dt 0.02 the step is 7.2 degrees: turning from 350 towards 10 gives
    // 357.2, and the last step lands exactly on the wanted yaw.
    const float turned = std::abs(delta) <= step ? wanted : current + (delta > 0.0f ? step : -step);
    // Pitch and roll are set to 0, so a tilt given to the object is lost whenever it turns here.
    transform().SetEulerAngles({0.0f, turned, 0.0f});
}

}  // namespace engine
