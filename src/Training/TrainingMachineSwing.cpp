#include "src/Training/TrainingMachineSwing.h"

#include <algorithm>

#include "engine/Core/Time.h"
#include "engine/Math/Mathf.h"

namespace {
constexpr int kHitState = engine::AnimatorHash("TrainingHit");
}  // namespace

void TrainingMachineSwing::Update() {
    if (!animator || !part) return;
    const float dt = engine::Time::DeltaTime();
    if (dt <= 0.0f) return;

    // A hit is the hit state entered, or replayed from its start.
    const engine::AnimatorStateInfo info = animator->GetCurrentStateInfo(0);
    const bool inHit = info.nameHash == kHitState;
    if (inHit && (_lastHitTime < 0.0f || info.normalizedTime < _lastHitTime)) _velocity += kickDegreesPerSecond;
    _lastHitTime = inHit ? info.normalizedTime : -1.0f;

    // Semi-implicit Euler keeps the pendulum stable at any frame rate the engine allows.
    _velocity += (-stiffness * _angle - damping * _velocity) * dt;
    _angle = std::clamp(_angle + _velocity * dt, -maxDegrees, maxDegrees);
    part->SetLocalRotation(engine::Mathf::Euler({_angle, 0.0f, 0.0f}));
}
