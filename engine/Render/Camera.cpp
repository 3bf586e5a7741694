#include "engine/Render/Camera.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/Core/Engine.h"
#include "engine/Math/Mathf.h"
#include "engine/Platform/Screen.h"

namespace engine {

Camera* Camera::Main() {
    Engine* engine = Engine::TryCurrent();
    return engine ? MainIn(engine->scene()) : nullptr;
}

Camera* Camera::MainIn(const Scene& scene) {
    // The usual case, one tagged object with its camera on, without building any list.
    if (GameObject* tagged = scene.FindWithTag("MainCamera"))
        if (Camera* camera = tagged->GetComponent<Camera>(); camera && camera->IsLive()) return camera;
    for (GameObject* tagged : scene.FindAllWithTag("MainCamera"))
        for (Camera* camera : tagged->GetComponents<Camera>())
            if (camera->IsLive()) return camera;
    return scene.FindObjectOfType<Camera>();
}

float Camera::ScreenAspect() { return static_cast<float>(Screen::Width()) / static_cast<float>(Screen::Height()); }

glm::mat4 Camera::WorldToCameraMatrix() const {
    const Transform& t = transform();
    return glm::inverse(glm::translate(glm::mat4(1.0f), t.Position()) * glm::mat4_cast(t.Rotation()));
}

glm::mat4 Camera::ProjectionMatrix(float aspect) const {
    // GL looks down -z; ours looks down +z. Mirroring z here is the only change of handedness,
    // which also makes front faces clockwise on screen (the renderer sets glFrontFace to match).
    const glm::mat4 mirrorZ = glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f));
    return glm::perspective(fieldOfView * Mathf::Deg2Rad, aspect, nearClip, farClip) * mirrorZ;
}

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 world) const {
    const glm::vec4 view = WorldToCameraMatrix() * glm::vec4(world, 1.0f);
    const glm::vec4 clip = ProjectionMatrix(ScreenAspect()) * view;
    // A point in the camera's plane has no projection; keep the result finite.
    constexpr float kTiny = 1e-6f;
    const float w = std::abs(clip.w) < kTiny ? std::copysign(kTiny, clip.w) : clip.w;
    const glm::vec2 ndc = glm::vec2(clip) / w;
    return {(ndc.x * 0.5f + 0.5f) * static_cast<float>(Screen::Width()),
            (ndc.y * 0.5f + 0.5f) * static_cast<float>(Screen::Height()), view.z};
}

glm::vec3 Camera::ScreenToWorldPoint(glm::vec3 screen) const {
    const glm::mat4 projection = ProjectionMatrix(ScreenAspect());
    const float ndcX = screen.x / static_cast<float>(Screen::Width()) * 2.0f - 1.0f;
    const float ndcY = screen.y / static_cast<float>(Screen::Height()) * 2.0f - 1.0f;
    const glm::vec4 view{ndcX * screen.z / projection[0][0], ndcY * screen.z / projection[1][1], screen.z, 1.0f};
    return glm::vec3(glm::inverse(WorldToCameraMatrix()) * view);
}

float Camera::PixelsPerMetreAt(float depth) const {
    const float halfHeight = 0.5f * static_cast<float>(Screen::Height());
    return halfHeight / std::tan(0.5f * fieldOfView * Mathf::Deg2Rad) / depth;
}

float Camera::DepthBufferValueAt(float depth) const {
    const glm::vec4 clip = ProjectionMatrix(ScreenAspect()) * glm::vec4(0.0f, 0.0f, depth, 1.0f);
    return clip.z / clip.w * 0.5f + 0.5f;
}

Ray Camera::ScreenPointToRay(glm::vec2 screen) const {
    const glm::vec3 nearPoint = ScreenToWorldPoint({screen, nearClip});
    const glm::vec3 farPoint = ScreenToWorldPoint({screen, nearClip + 1.0f});
    return {nearPoint, glm::normalize(farPoint - nearPoint)};
}

}  // namespace engine
