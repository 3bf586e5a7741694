#pragma once

#include "engine/Render/Bounds.h"
#include "engine/Render/MeshData.h"
#include "engine/Render/PrimitiveMesh.h"

namespace engine {

// Builds the unit primitives (sizes in PrimitiveMesh) with outward normals, each at a few
// levels of detail: level 0 is the full tessellation, each level after it cuts the round
// shapes more coarsely. Boxes and planes are the same at every level.
namespace Primitives {

// Levels of detail of every mesh.
inline constexpr int kDetailLevels = 5;

// The mesh of `kind` at level `detail` (clamped to the levels there are). Default: full
MeshData Build(PrimitiveMesh kind, int detail = 0);
// The same, built once for the whole program and kept: what the GPU uploads and what the shadow
// outlines read their corners from.
const MeshData& Shared(PrimitiveMesh kind, int detail);
// The coarsest level of `kind` whose outline, for a shape `radiusPixels` in radius on screen,
// strays at most `tolerancePixels` from the true one (px).
int DetailFor(PrimitiveMesh kind, float radiusPixels, float tolerancePixels);
// The same for the mesh stretched by `across` about its y axis (the larger of x and z) and by `along`
// it, `radiusPixels` being its unit radius times the larger of the two: the round surface curves
// less where it is stretched more, and strays less from its straight edges there.
int DetailFor(PrimitiveMesh kind, float radiusPixels, float tolerancePixels, float across, float along);
// The box around the mesh of `kind`, in its own space.
Bounds LocalBounds(PrimitiveMesh kind);
// True when every face of the mesh is flat, with one normal at all its corners, so the light
// worked out at the corners is the light all over the face.
bool HasFlatFaces(PrimitiveMesh kind);
// Radius of the smallest sphere about the origin that holds the mesh of `kind` (m).
float LocalRadius(PrimitiveMesh kind);

}  // namespace Primitives
}  // namespace engine
