#pragma once

#include <limits>

#include <glm/glm.hpp>

#include "engine/Core/Component.h"
#include "engine/Core/Object.h"
#include "engine/Navigation/NavMeshBuildSettings.h"

namespace engine {

class NavMeshSurface;
class NavigationSystem;

// Walks its object over a navigation surface, avoiding the other agents of the same crowd.
// It joins the surface of its nearest ancestor (else the first live surface with mesh under
// it) when it becomes live, at the mesh point nearest its object; after every crowd step its
// object is moved there and, with updateRotation, turned towards where it walks. Agents stand
// still at time scale 0 and while they are not live. A destination with no mesh near it is
// refused and the agent keeps standing; an agent off every mesh never moves.
class NavMeshAgent : public Component {
public:
    NavMeshAgent();
    ~NavMeshAgent() override;

    // Top speed (m/s). Default: 3.5.
    float speed() const { return _params.speed; }
    void SetSpeed(float speed);
    // (m/s^2). Default: 8.
    float acceleration() const { return _params.acceleration; }
    void SetAcceleration(float acceleration);
    // Radius and height of the agent for avoidance (m). Default: 0.4 and 2.
    float radius() const { return _params.radius; }
    void SetRadius(float radius);
    float height() const { return _params.height; }
    void SetHeight(float height);
    // Steers around other agents. Default: true.
    bool obstacleAvoidance() const { return _params.avoidance; }
    void SetObstacleAvoidance(bool avoidance);
    // The agent halts once its remaining distance is at most this (m). Default: 0.
    float stoppingDistance = 0.0f;
    // Turning speed towards the walking direction (degrees/s). Default: 360.
    float angularSpeed = 360.0f;
    // Turns the object towards its velocity. Default: true.
    bool updateRotation = true;

    // Heads for the mesh point nearest `target`. False, and nothing changes, when there is no
    // mesh near it or the agent is off the mesh.
    bool SetDestination(glm::vec3 target);
    // The last destination accepted (as given).
    glm::vec3 destination() const { return _destination; }
    // Forgets the destination and brakes.
    void ResetPath();
    // A stopped agent brakes and stands, keeping its destination. Default: false.
    bool isStopped() const { return _isStopped; }
    void SetIsStopped(bool stopped);
    // Along its path to the destination (m); 0 without one.
    float remainingDistance() const;
    // Current velocity (m/s).
    glm::vec3 velocity() const;
    // The path is still being planned.
    bool pathPending() const;
    bool hasPath() const { return _hasDestination; }
    // Placed on a mesh.
    bool isOnNavMesh() const;
    // Jumps to the mesh point nearest `position`, forgetting the destination; false when
    // there is none (the agent stays where it was).
    bool Warp(glm::vec3 position);

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavigationSystem;
    // Joins a surface when it has none (the system calls it before each crowd step).
    void Place();
    void Leave();
    // Halts on arrival or stop, re-requests after a stop is lifted.
    void Steer();
    // Moves and turns its object after a crowd step.
    void Follow(float dt);

    NavAgentParams _params;
    Ref<NavMeshSurface> _surface;
    int _slot = -1;
    glm::vec3 _destination{0.0f};    // as given
    glm::vec3 _target{0.0f};         // the destination on the mesh
    glm::vec3 _lastPosition{0.0f};   // where the last crowd step put the object
    bool _warnedOffMesh = false;
    bool _hasDestination = false;
    bool _isStopped = false;
    bool _moving = false;   // the crowd is walking it to the destination
    bool _arrived = false;  // halted at the destination; it stays until given another
};

}  // namespace engine
