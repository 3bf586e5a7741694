#pragma once

#include <cstdint>
#include <vector>

#include "engine/Core/Object.h"
#include "engine/Core/Routine.h"
#include "engine/Core/Transform.h"
#include "src/world/Obstacles/Obstacle.h"

// A platform that travels from stop to stop in list order, looping, with a pause at each.
class MovingPlatform : public Obstacle {
public:
    std::vector<engine::Ref<engine::Transform>> _waypoints;  // scene data: the stops, in order
    float _speed = 0.0f;                                     // scene data: (m/s)
    float _delay = 0.0f;                                     // scene data: pause at each stop (s)

    void Start() override;
    void Move() override;

    engine::Transform* CurrentWaypoint() const { return _currentWaypoint.Get(); }
    std::int32_t CurrentWaypointIndex() const { return _currentWaypointIndex; }
    bool IsMoving() const { return _isMoving; }

private:
    void SelectPoint(bool init);
    engine::Routine ChangingPoint();
    // Without a stop to head for the platform stands, saying so once.
    bool HasStop();

    engine::Ref<engine::Transform> _currentWaypoint;
    std::int32_t _currentWaypointIndex = 0;
    bool _isMoving = true;
    bool _isChanged = false;
    bool _warned = false;
};
