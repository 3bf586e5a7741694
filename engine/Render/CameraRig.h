#pragma once

#include <cstdint>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/Core/Component.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Object.h"
#include "engine/Core/Transform.h"

namespace engine {

class CameraRigDriver;

// A third-person camera rig for the camera's object: it keeps the camera behind `follow`,
// over its shoulder, looking along the target's rotation, and pulls it in towards the target
// when something solid is in the way, so the view never passes through walls. It pulls in at
// once and goes back out over `returnTime`. It never comes inside the collider of the character
// it follows: when an obstacle behind it is closer than that, the arm swings up over the
// character's head and the camera looks down at it.
//
// Placement runs in the after-frame step, after whatever turned the target this frame: each
// time `follow` changes the rig adds a CameraRigDriver to its object, which the engine then runs
// after every component that existed when the target was set (the controller that turns it
// included). Until the driver has started (the frame the target is set) the rig places the
// camera itself. Without a PhysicsSystem nothing blocks the view.
class CameraRig final : public Component {
public:
    // The object whose position and rotation drive the view; none leaves the camera where it is.
    Ref<Transform> follow;
    // How far behind the target the camera sits, along the target's -z (m). Default: 4
    float distance = 4.0f;
    // Offset from the target in its own axes, before stepping back (m). Default: (0.4, 0.2, 0)
    glm::vec3 shoulderOffset{0.4f, 0.2f, 0.0f};
    // Smoothing time of the followed position (s); 0 is rigid. Rotation is never smoothed. Default: 0.05
    float damping = 0.05f;
    // Layers that block the view. Trigger volumes never do. Default: every layer
    std::uint32_t collisionMask = 0xFFFFFFFFu;
    // Radius of the sphere swept from the target to the camera (m); 0 casts a ray. Default: 0.2
    float collisionRadius = 0.2f;
    // Smoothing time of the way back out once an obstacle is gone (s); 0 jumps back. Default: 0
    float returnTime = 0.0f;
    // Colliders of this object and its children never block the view. Default: none, which
    // means the nearest object at or above `follow` with a CharacterController (the character
    // carrying the target), if there is one.
    Ref<GameObject> ignore;

    // Places the camera for this frame: smoothed pivot, shoulder and distance, pulled in by
    // obstacles. `deltaTime` (s) drives the smoothing. Does nothing without a target.
    void Place(float deltaTime);
    // The next placement jumps straight to the target, with no smoothing (after a teleport).
    void Snap();

    // Distance from the target's pivot to the camera after the last placement (m).
    float CurrentDistance() const { return _currentDistance; }
    // Whether the last placement was pulled in by an obstacle.
    bool IsBlocked() const { return _blocked; }
    // Whether the last placement lifted the arm over the followed character's head.
    bool IsOverhead() const { return _overhead; }

    // Starts from the target, unsmoothed.
    void OnEnable() override;
    // Notices a new target and places the camera unless its driver will.
    void LateUpdate() override;
    // Removes the driver it added.
    void OnDestroy() override;

private:
    friend class CameraRigDriver;

    void RenewDriver();
    bool DriverWillPlace() const;
    const GameObject* IgnoredObject() const;
    // How far along the arm from `pivot` towards `desired` the camera may go (m).
    float Reach(glm::vec3 pivot, glm::vec3 desired, float length) const;
    // How far along the arm from `pivot` the camera's sphere is clear of the followed
    // character's capsule (m); 0 without one.
    float ClearOfCharacter(glm::vec3 pivot, glm::vec3 direction, float length) const;
    // How far the view must pitch down, lifting the arm over the character's head, for the
    // camera to be clear of the character (degrees; 0 when the arm has room as it is). With it,
    // when the arm was swept at that lift, what the sweep found, so placing need not sweep again.
    struct Lift {
        float degrees = 0.0f;
        bool swept = false;
        bool blocked = false;  // the sweep met something before the end of the arm
        float reach = 0.0f;    // how far it got (m)
    };
    Lift LiftNeeded(glm::quat rotation) const;

    Ref<Transform> _followSeen;     // the target the current driver was made for
    Ref<CameraRigDriver> _driver;   // runs the placement after the target has turned
    glm::vec3 _pivot{0.0f};         // smoothed target position (m)
    glm::vec3 _pivotVelocity{0.0f}; // smoothing state (m/s)
    bool _snap = true;
    bool _blocked = false;
    bool _overhead = false;
    float _currentDistance = 0.0f;
    float _distanceVelocity = 0.0f; // smoothing state of the way back out (m/s)
    float _lift = 0.0f;             // pitch added over the character's head (degrees)
    float _liftVelocity = 0.0f;     // its smoothing state (degrees/s)
};

}  // namespace engine
