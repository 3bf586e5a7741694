#pragma once

#include <glm/glm.hpp>

#include "engine/Physics/ColliderShape.h"

namespace engine {

class Collider;
class Rigidbody;

// How a collider's body takes part in the world.
enum class BodyKind {
    Static,     // never moved since it settled; only dynamic bodies meet it
    Kinematic,  // follows its transform (moved by code, or a kinematic Rigidbody)
    Dynamic,    // simulated by its Rigidbody
    Character,  // a character controller's capsule, moved by the controller
};

// Everything the physics world needs to build one collider's body.
struct BodySettings {
    ColliderShape shape;            // with the object's scale applied
    glm::vec3 scale{1.0f};          // the object's scale the shape was made for
    BodyKind kind = BodyKind::Static;
    bool trigger = false;           // reports overlaps, blocks nothing
    bool upright = false;           // ignores the object's rotation (the character's capsule)
    int layer = 0;                  // the object's layer, 0..31
    float mass = 1.0f;              // (kg), dynamic only
    float drag = 0.0f;              // linear damping (1/s)
    float angularDrag = 0.05f;      // angular damping (1/s)
    bool useGravity = true;         // dynamic only

    // Reads a collider, the Rigidbody driving it (or nullptr), and whether code has moved it
    // since it settled in the world.
    static BodySettings Of(const Collider& collider, const Rigidbody* driver, bool movedByCode);
};

}  // namespace engine
