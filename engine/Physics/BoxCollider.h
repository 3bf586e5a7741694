#pragma once

#include <glm/glm.hpp>

#include "engine/Physics/Collider.h"

namespace engine {

// A box collider aligned with its object's axes.
class BoxCollider : public Collider {
public:
    // Centre of the box in the object's space (m). Default: (0, 0, 0).
    glm::vec3 center() const { return _center; }
    void SetCenter(glm::vec3 center);
    // Full extents in the object's space (m). Default: (1, 1, 1).
    glm::vec3 size() const { return _size; }
    void SetSize(glm::vec3 size);

protected:
    ColliderShape LocalShape() const override;

private:
    glm::vec3 _center{0.0f};
    glm::vec3 _size{1.0f};
};

}  // namespace engine
