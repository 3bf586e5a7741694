#pragma once

#include <glm/glm.hpp>

#include "engine/Physics/Collider.h"

namespace engine {

// A sphere collider.
class SphereCollider : public Collider {
public:
    // Centre of the sphere in the object's space (m). Default: (0, 0, 0).
    glm::vec3 center() const { return _center; }
    void SetCenter(glm::vec3 center);
    // Radius in the object's space (m); the largest scale axis applies. Default: 0.5.
    float radius() const { return _radius; }
    void SetRadius(float radius);

protected:
    ColliderShape LocalShape() const override;

private:
    glm::vec3 _center{0.0f};
    float _radius = 0.5f;
};

}  // namespace engine
