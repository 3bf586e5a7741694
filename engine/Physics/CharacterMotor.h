#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/Physics/CollisionFlags.h"
#include "engine/Physics/ShapeHit.h"

namespace engine {

class Collider;
class GameObject;
class PhysicsSystem;

// Collide-and-slide for an upright capsule, over the physics world's sweeps. The capsule is
// swept grown by the skin width, so it rests a skin away from what it touches.
//
// A move runs in three parts: up (a jump), sideways (walking, sliding along walls and up
// walkable slopes), and down (falling, and snapping onto ground just below while walking).
// When the sideways part is stopped by something, the move is tried again raised by the step
// offset; the raised try wins when it lands on walkable ground no higher than the step offset
// and gets further.
class CharacterMotor {
public:
    struct Settings {
        float radius = 0.5f;          // (m)
        float height = 2.0f;          // total, caps included (m)
        float skinWidth = 0.08f;      // gap kept to everything (m)
        float stepOffset = 0.3f;      // highest step climbed (m)
        float slopeLimit = 45.0f;     // steepest walkable slope (degrees)
        std::uint32_t layerMask = 0xFFFFFFFFu;  // layers that block
        const GameObject* self = nullptr;       // the controller's object; it and its children are passed through
    };

    // One contact during the move.
    struct Hit {
        Collider* collider = nullptr;
        glm::vec3 point{0.0f};
        glm::vec3 normal{0.0f};
        glm::vec3 moveDirection{0.0f};  // unit direction of the part that hit
        float moveLength = 0.0f;        // distance travelled in that part before the hit (m)
    };

    struct Result {
        glm::vec3 center{0.0f};  // where the capsule's centre ends
        CollisionFlags flags = CollisionFlags::None;
        std::vector<Hit> hits;
    };

    CharacterMotor(PhysicsSystem& physics, const Settings& settings);

    // Moves a capsule centred at `center` by `motion`. `wasGrounded` (the last move touched
    // walkable ground) allows stepping and snapping down.
    Result Move(glm::vec3 center, glm::vec3 motion, bool wasGrounded) const;

private:
    enum class Pass { Up, Side, Down };

    // What one part of the move met.
    struct Outcome {
        bool blocked = false;  // sideways: stopped by a wall or a too steep slope
        bool landed = false;   // downwards: came to rest on walkable ground
        bool steep = false;    // downwards: slid on a surface too steep to stand on
        float groundY = 0.0f;  // height of the ground it landed on (m)
    };

    Result Attempt(glm::vec3 center, glm::vec3 motion, bool wasGrounded, float stepHeight, Outcome& side,
                   Outcome& down) const;
    Outcome Slide(Result& result, glm::vec3 motion, Pass pass, bool stepping) const;
    Outcome Descend(Result& result, float distance, float snap, bool stepping) const;
    glm::vec3 Depenetrate(glm::vec3 center) const;
    bool Walkable(glm::vec3 normal) const { return normal.y >= _minWalkableNormalY; }
    bool StepEdgeUnder(const ShapeHit& hit, float& groundY) const;
    float FootY(glm::vec3 center) const { return center.y - _capsule.height * 0.5f; }

    PhysicsSystem& _physics;
    Settings _settings;
    CapsuleQuery _capsule;          // the capsule grown by the skin width
    float _minWalkableNormalY;      // cos(slopeLimit)
};

}  // namespace engine
