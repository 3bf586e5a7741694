#pragma once

#include <glm/glm.hpp>

#include "engine/Core/Object.h"

namespace engine {

class CharacterController;
class Collider;

// One contact of a character controller during Move.
struct ControllerColliderHit {
    Ref<Collider> collider;                  // what the capsule touched
    glm::vec3 point{0.0f};                   // contact point on its surface (m)
    glm::vec3 normal{0.0f};                  // surface normal, pointing towards the capsule
    glm::vec3 moveDirection{0.0f};           // unit direction of the part of the move that hit:
                                             // horizontal when walking, (0,-1,0) when coming down
    float moveLength = 0.0f;                 // distance travelled in that part before the hit (m)
    Ref<CharacterController> controller;     // the controller that moved
};

}  // namespace engine
