#pragma once

#include "engine/Core/Component.h"

// Base of the course platforms: while active it moves every frame.
class Obstacle : public engine::Component {
public:
    bool _active = true;  // scene data: while true the platform moves every frame

    void Update() override;
    // One frame of motion, on scaled time.
    virtual void Move() = 0;
};
