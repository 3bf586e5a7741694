#pragma once

#include <glm/glm.hpp>

#include "engine/Core/Component.h"
#include "engine/Render/Ray.h"

namespace engine {

class Scene;

// A perspective camera looking along its object's forward axis (+z). Screen points are pixels:
// x from the left, y from the bottom, over Screen's size.
class Camera final : public Component {
public:
    float fieldOfView = 60.0f;                           // vertical angle of view (degrees). Default: 60
    float nearClip = 0.1f;                               // nearest distance drawn (m). Default: 0.1
    float farClip = 500.0f;                              // farthest distance drawn (m). Default: 500
    glm::vec4 backgroundColor{0.19f, 0.30f, 0.47f, 1.0f}; // colour behind everything

    // The camera on the active object tagged "MainCamera", else the first live camera, in the
    // current engine's scene; nullptr when there is none.
    static Camera* Main();
    // The same, in the given scene.
    static Camera* MainIn(const Scene& scene);

    // Pixel position of a world point: x from the left, y from the bottom, z the distance in
    // front of the camera (m; negative behind it).
    glm::vec3 WorldToScreenPoint(glm::vec3 world) const;
    // The world point at pixel (x, y) and `z` metres in front of the camera.
    glm::vec3 ScreenToWorldPoint(glm::vec3 screen) const;
    // The ray from the near plane through a pixel, into the scene.
    Ray ScreenPointToRay(glm::vec2 screen) const;
    // Pixels that one metre across the view spans at `depth` metres in front of the camera.
    float PixelsPerMetreAt(float depth) const;
    // The depth-buffer value the 3D pass stores at `depth` metres in front of the camera: 0 on
    // the near plane, 1 on the far one.
    float DepthBufferValueAt(float depth) const;

    // World to camera space in the engine's axes (x right, y up, z forward); scale is ignored.
    glm::mat4 WorldToCameraMatrix() const;
    // Camera space to GL clip space for the given width / height. This is where the engine's
    // left-handed axes turn into GL's right-handed ones.
    glm::mat4 ProjectionMatrix(float aspect) const;
    // Width / height of Screen.
    static float ScreenAspect();
};

}  // namespace engine
