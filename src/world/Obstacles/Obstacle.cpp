/*
 * Runs the derived class's Move each frame; clearing _active skips it.
 */
#include "src/world/Obstacles/Obstacle.h"

void Obstacle::Update() {
    if (_active) Move();
}
