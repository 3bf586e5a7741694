#pragma once

#include "engine/Core/Component.h"
#include "engine/Core/Object.h"
#include "engine/Core/Transform.h"
#include "engine/Render/LineRenderer.h"

// The guide line: two points from the player to the goal of the current tutorial step, a little
// above both, redrawn every frame while its object is switched on.
class PathRenderer : public engine::Component {
public:
    // Scene data.
    engine::Ref<engine::LineRenderer> _lineRenderer;  // the line; its looks come from the scene

    // The goal; the line follows it from its next per-frame update.
    void SetTarget(engine::Transform& target) { _target = &target; }

    // Finds the player's capsule.
    void Start() override;
    // Puts both ends of the line above the player and the goal, once everything has moved this
    // frame (the player's controller runs after the line in the frame's order).
    void LateUpdate() override;

private:
    static constexpr float Offset = 0.3f;  // above both ends, straight up (m)

    engine::Ref<engine::Transform> _target;  // none until SetTarget
    engine::Ref<engine::Transform> _player;  // the player's capsule
};
