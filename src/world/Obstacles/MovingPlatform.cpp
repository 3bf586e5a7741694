/*
 * Heads for the current stop each frame and, on arrival, hands over to a routine that waits, picks
 * the next stop and sets the platform moving again. The two flags tie them together: _isMoving
 * holds Move back during the wait, and _isChanged keeps a second wait from starting.
 */
#include "src/world/Obstacles/MovingPlatform.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Time.h"
#include "engine/Log/Log.h"

namespace {

constexpr float kArrival = 0.1f;  // this close to a stop counts as there (m)

}  // namespace

void MovingPlatform::Start() { SelectPoint(true); }

void MovingPlatform::SelectPoint(bool init) {
    // An empty list has no next stop: the platform keeps none and stands.
    const auto count = static_cast<std::int32_t>(_waypoints.size());
    if (count == 0) {
        _currentWaypointIndex = 0;
        _currentWaypoint = nullptr;
        return;
    }
    // With three stops the index runs 0, 1, 2, then (2 + 1) % 3 = 0. The return above keeps the
    // divisor from being zero.
    _currentWaypointIndex = init ? 0 : (_currentWaypointIndex + 1) % count;
    _currentWaypoint = _waypoints[static_cast<std::size_t>(_currentWaypointIndex)];
}

bool MovingPlatform::HasStop() {
    // A list slot that holds no transform ends up here too, not just an empty list.
    if (_currentWaypoint) return true;
    if (!_warned)
        engine::Log::Warning("moving platform \"" + gameObject().name + "\" has no waypoint to go to; it stands still");
    _warned = true;
    return false;
}

void MovingPlatform::Move() {
    if (!_isMoving || !HasStop()) return;
    const glm::vec3 p = transform().Position();
    const glm::vec3 t = _currentWaypoint->Position();
    const float step = _speed * engine::Time::DeltaTime();
    const float distance = glm::distance(p, t);
    glm::vec3 next = t;
    // Lands exactly on the stop when the step would reach or pass it. Otherwise, 3 m away with a
    // step of 1 m, it covers a third of the way. The p != t test avoids dividing by a zero
    // distance.
    if (p != t && !(step >= 0.0f && distance <= step)) next = p + (t - p) / distance * step;
    transform().SetPosition(next);
    if (glm::distance(next, t) <= kArrival && !_isChanged) {
        StartRoutine(ChangingPoint());
        _isMoving = false;
        _isChanged = true;
    }
}

engine::Routine MovingPlatform::ChangingPoint() {
    co_await engine::WaitForSeconds(_delay);
    // The next stop is chosen before motion resumes, so Move never heads for the old one again.
    SelectPoint(false);
    _isMoving = true;
    _isChanged = false;
}
