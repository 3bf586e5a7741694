#pragma once

#include <glm/glm.hpp>

#include "engine/Core/Component.h"
#include "engine/Core/Object.h"
#include "engine/Core/Transform.h"

// Puts its object at a target's position plus a fixed offset after every frame's updates, so a
// target moved during the frame is followed in that frame. Its rotation is left alone.
class ObjectFollow : public engine::Component {
public:
    void LateUpdate() override;

    // Scene data.
    engine::Ref<engine::Transform> _target;  // the object to follow
    glm::vec3 _offset{0.0f};                 // added to the target's position (m)
};
