#pragma once

#include "src/world/Obstacles/Obstacle.h"

// A platform that turns on the spot about its own vertical axis.
class RotationPlatform : public Obstacle {
public:
    float _rotationSpeed = 0.0f;  // scene data: (degrees/s)

    void Move() override;
    float RotationSpeed() const { return _rotationSpeed; }
};
