/*
 * Gathers the live, static colliders under an object as box triangles and bakes them into a
 * walkable mesh. Bake has the navigation system detach the agents of the old mesh, turns each
 * accepted collider into a box and hands all triangles to a RecastNavWorld. A dirty flag tells
 * EnsureBaked when to run this; disabling only unregisters the surface, so its mesh is kept.
 */
#include "engine/Navigation/NavMeshSurface.h"

#include <array>

#include <glm/gtc/quaternion.hpp>

#include "engine/Core/GameObject.h"
#include "engine/Log/Log.h"
#include "engine/Navigation/NavigationSystem.h"
#include "engine/Navigation/Recast/RecastNavWorld.h"
#include "engine/Physics/CharacterController.h"
#include "engine/Physics/Collider.h"

namespace engine {

namespace {

// The twelve triangles of a box, each wound so its normal points out of the box.
void AddBox(glm::vec3 position, glm::quat rotation, glm::vec3 center, glm::vec3 half, std::vector<glm::vec3>& verts,
            std::vector<int>& tris) {
    const int base = static_cast<int>(verts.size());
    for (int i = 0; i < 8; ++i) {
        // Bits 0, 1 and 2 of the index choose the sign of x, y and z: corner 5 (binary 101) is +x,
        // -y, +z.
        const glm::vec3 corner{(i & 1) ? half.x : -half.x, (i & 2) ? half.y : -half.y, (i & 4) ? half.z : -half.z};
        verts.push_back(position + rotation * (center + corner));
    }
    // Faces as corner indices, counter-clockwise seen from outside in a right-handed frame
    // with y up; Recast takes a triangle's normal as (b - a) x (c - a).
    static constexpr std::array<std::array<int, 4>, 6> Faces{{
        {0, 4, 6, 2},  // -x
        {1, 3, 7, 5},  // +x
        {0, 1, 5, 4},  // -y
        {2, 6, 7, 3},  // +y
        {0, 2, 3, 1},  // -z
        {4, 5, 7, 6},  // +z
    }};
    for (const auto& f : Faces) {
        for (const auto& t : {std::array<int, 3>{f[0], f[1], f[2]}, std::array<int, 3>{f[0], f[2], f[3]}}) {
            glm::vec3 a = verts[base + t[0]], b = verts[base + t[1]], c = verts[base + t[2]];
            const glm::vec3 faceMid = (a + c) * 0.5f;
            const glm::vec3 boxMid = position + rotation * center;
            // Both a and c lie on the face, so their midpoint minus the box centre leans outward;
            // a triangle facing the other way, as when a negative half size mirrors the corners,
            // gets b and c swapped.
            const bool outward = glm::dot(glm::cross(b - a, c - a), faceMid - boxMid) >= 0.0f;
            tris.push_back(base + t[0]);
            tris.push_back(base + (outward ? t[1] : t[2]));
            tris.push_back(base + (outward ? t[2] : t[1]));
        }
    }
}

}  // namespace

NavMeshSurface::NavMeshSurface() = default;
NavMeshSurface::~NavMeshSurface() = default;

bool NavMeshSurface::Bake() {
    // Cleared before the work, so a bake that fails is not repeated every frame but waits for the
    // next Rebake.
    _dirty = false;
    // Must come before Build, which frees the crowd and with it the slots these agents hold.
    if (auto* system = NavigationSystem::Find()) system->Unplace(*this);
    std::vector<glm::vec3> verts;
    std::vector<int> tris;
    for (Collider* collider : gameObject().GetComponentsInChildren<Collider>()) {
        if (!collider->IsLive() || collider->isTrigger() || collider->attachedRigidbody()) continue;
        if (dynamic_cast<CharacterController*>(collider)) continue;
        if (!(layerMask & (1u << collider->gameObject().layer))) continue;
        const ColliderShape shape = collider->WorldShape();
        const Transform& t = collider->transform();
        glm::vec3 half = shape.size * 0.5f;
        // Spheres and capsules are baked as enclosing boxes: a capsule of radius 0.5 and height 2
        // gives half sizes 0.5, 1, 0.5.
        if (shape.type == ColliderShape::Type::Sphere) half = glm::vec3(shape.radius);
        if (shape.type == ColliderShape::Type::Capsule) half = {shape.radius, shape.height * 0.5f, shape.radius};
        AddBox(t.Position(), t.Rotation(), shape.center, half, verts, tris);
    }
    if (!_world) _world = std::make_unique<RecastNavWorld>();
    if (!_world->Build(verts, tris, settings)) {
        Log::Warning("navigation surface on \"" + gameObject().name + "\" has nothing walkable");
        return false;
    }
    return true;
}

bool NavMeshSurface::HasMesh() const { return _world && _world->HasMesh(); }

void NavMeshSurface::EnsureBaked() {
    if (_dirty) Bake();
}

void NavMeshSurface::OnEnable() {
    if (auto* system = NavigationSystem::Find()) system->Add(*this);
}

void NavMeshSurface::OnDisable() {
    if (auto* system = NavigationSystem::Find()) system->Remove(*this);
}

}  // namespace engine
