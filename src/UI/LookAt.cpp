/*
 * Turns the object towards the main camera's position each frame, and does nothing while there is
 * no camera.
 */
#include "src/UI/LookAt.h"

#include "engine/Core/GameObject.h"
#include "engine/Render/Camera.h"

void LookAt::Start() {
    if (engine::Camera* camera = engine::Camera::Main()) _camera = &camera->transform();
}

void LookAt::Update() {
    if (!_camera) return;
    const glm::vec3 own = transform().Position();
    const glm::vec3 cameraPosition = _camera->Position();
    // Level with the label, so only the heading changes.
    const glm::vec3 point{cameraPosition.x, own.y, cameraPosition.z};
    // With the camera straight above or below, no horizontal direction is left to face.
    if (point == own) return;
    transform().LookAt(point, {0.0f, 1.0f, 0.0f});
}
