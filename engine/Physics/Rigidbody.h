#pragma once

#include <glm/glm.hpp>

#include "engine/Core/Component.h"
#include "engine/Physics/ForceMode.h"
#include "engine/Physics/PhysicsHandle.h"

namespace engine {

class PhysicsSystem;

// Lets physics move its object: the first collider on the object becomes a simulated body
// (gravity, forces, collisions) whose pose is written to the transform after every physics
// step. Kinematic bodies are not simulated; they follow their transform and push others.
// Settings may change at any time; they apply at once.
class Rigidbody : public Component {
public:
    // (kg), at least 1e-4. Default: 1.
    float mass() const { return _mass; }
    void SetMass(float mass);
    // Follows its transform instead of being simulated. Default: false.
    bool isKinematic() const { return _isKinematic; }
    void SetIsKinematic(bool isKinematic);
    // Falls under the world's gravity. Default: true.
    bool useGravity() const { return _useGravity; }
    void SetUseGravity(bool useGravity);
    // Linear damping (1/s): speed decays by exp(-drag x t). Default: 0.
    float drag() const { return _drag; }
    void SetDrag(float drag);
    // Angular damping (1/s), like drag. Default: 0.05.
    float angularDrag() const { return _angularDrag; }
    void SetAngularDrag(float angularDrag);

    // Linear velocity (m/s). Set before the body exists, it is its starting velocity.
    glm::vec3 velocity() const;
    void SetVelocity(glm::vec3 velocity);
    // Angular velocity (rad/s, world axes).
    glm::vec3 angularVelocity() const;
    void SetAngularVelocity(glm::vec3 angularVelocity);

    // Pushes the body through its centre; see ForceMode. Ignored while kinematic or without
    // a body.
    void AddForce(glm::vec3 force, ForceMode mode = ForceMode::Force);
    // True while the simulation has put the body to rest (or it has no body).
    bool IsSleeping() const;
    // True while a collider of this object is being simulated or moved by it.
    bool HasBody() const { return static_cast<bool>(_body); }

    // Takes over the first collider of its object.
    void OnEnable() override;
    // Hands the collider back; it stays where it is, static.
    void OnDisable() override;

private:
    friend class PhysicsSystem;

    PhysicsSystem* System() const;
    void Refresh();

    PhysicsHandle _body;  // the collider body it drives
    float _mass = 1.0f;
    bool _isKinematic = false;
    bool _useGravity = true;
    float _drag = 0.0f;
    float _angularDrag = 0.05f;
    glm::vec3 _velocity{0.0f};         // kept while there is no body
    glm::vec3 _angularVelocity{0.0f};  // kept while there is no body
};

}  // namespace engine
