#pragma once

#include "engine/Animation/Animator.h"
#include "engine/Core/Component.h"
#include "engine/Core/Object.h"
#include "engine/Core/Transform.h"

// Poses a training machine's moving part from its animator: every start of the "TrainingHit"
// state knocks the part away about its local x axis, and it swings back like a damped
// pendulum, so quick hits pile up instead of snapping it straight. Runs on scaled game time.
class TrainingMachineSwing : public engine::Component {
public:
    // Scene data.
    engine::Ref<engine::Animator> animator;  // the machine's animator
    engine::Ref<engine::Transform> part;     // what swings (a bag hung from its pivot)
    float kickDegreesPerSecond = 140.0f;     // angular speed one hit adds (degrees/s). Default: 140
    float stiffness = 60.0f;                 // pull back to rest (1/s^2). Default: 60
    float damping = 5.0f;                    // loss of swing (1/s). Default: 5
    float maxDegrees = 35.0f;                // furthest the part swings either way (degrees). Default: 35

    // Current swing angle (degrees, positive away from the front).
    float Angle() const { return _angle; }

    void Update() override;

private:
    float _angle = 0.0f;     // (degrees)
    float _velocity = 0.0f;  // (degrees/s)
    float _lastHitTime = -1.0f;  // normalised time of the hit state last frame; -1 when not in it
};
