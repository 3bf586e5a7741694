#pragma once

#include "engine/Core/Component.h"
#include "engine/Core/Object.h"
#include "engine/Core/Transform.h"

// Turns its object every frame to face the main camera about the vertical axis only, so a
// world-space label keeps its face to the player and never tilts.
class LookAt : public engine::Component {
public:
    void Start() override;
    void Update() override;

    engine::Ref<engine::Transform> _camera;  // the main camera's, found once before the first frame
};
