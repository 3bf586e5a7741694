/*
 * Turns by speed times frame time: 90 degrees/s gives 1.8 degrees in 0.02 s.
 */
#include "src/world/Obstacles/RotationPlatform.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Time.h"

void RotationPlatform::Move() { transform().Rotate({0.0f, _rotationSpeed * engine::Time::DeltaTime(), 0.0f}); }
