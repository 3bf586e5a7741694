#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/Core/Component.h"
#include "engine/Navigation/NavMeshBuildSettings.h"

namespace engine {

class RecastNavWorld;

// The walkable surface of one world root, baked from the static colliders under its object:
// solid (not trigger) colliders without a Rigidbody, on the layers of `layerMask`. A live
// surface is baked before the next frame's physics step (or at the first query that needs it)
// and again after Rebake; agents on it move on its crowd. Switched off, its agents stand.
class NavMeshSurface : public Component {
public:
    NavMeshSurface();
    ~NavMeshSurface() override;

    // How the surface is voxelised; read at the next bake.
    NavMeshBuildSettings settings;
    // Layers whose colliders are baked, one bit each. Default: all.
    std::uint32_t layerMask = 0xffffffffu;

    // Bakes now; false (with one warning) when no walkable surface came out.
    bool Bake();
    // Bakes again before the next frame (colliders were added or moved).
    void Rebake() { _dirty = true; }
    bool IsBaked() const { return !_dirty; }
    bool HasMesh() const;
    // Bakes when a bake is due.
    void EnsureBaked();

    // The backend's mesh and crowd; nullptr before the first bake.
    RecastNavWorld* World() const { return _world.get(); }

    void OnEnable() override;
    void OnDisable() override;

private:
    std::unique_ptr<RecastNavWorld> _world;
    bool _dirty = true;
};

}  // namespace engine
