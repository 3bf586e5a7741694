#pragma once

#include <glm/glm.hpp>

#include "engine/Physics/Collider.h"

namespace engine {

// A capsule collider standing along its object's y axis.
class CapsuleCollider : public Collider {
public:
    // Centre of the capsule in the object's space (m). Default: (0, 0, 0).
    glm::vec3 center() const { return _center; }
    void SetCenter(glm::vec3 center);
    // Radius of the caps (m). Default: 0.5.
    float radius() const { return _radius; }
    void SetRadius(float radius);
    // Total height, caps included (m); below 2 x radius it is a sphere. Default: 2.
    float height() const { return _height; }
    void SetHeight(float height);

protected:
    ColliderShape LocalShape() const override;

private:
    glm::vec3 _center{0.0f};
    float _radius = 0.5f;
    float _height = 2.0f;
};

}  // namespace engine
