#pragma once

#include "engine/Render/Bounds.h"
#include "engine/Render/MeshData.h"
#include "engine/Render/PrimitiveMesh.h"

namespace engine {

// Builds the unit primitives (sizes in PrimitiveMesh) with outward normals.
namespace Primitives {

// The mesh of `kind`.
MeshData Build(PrimitiveMesh kind);
// The box around the mesh of `kind`, in its own space.
Bounds LocalBounds(PrimitiveMesh kind);

}  // namespace Primitives
}  // namespace engine
