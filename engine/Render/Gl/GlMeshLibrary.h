#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "engine/Render/PrimitiveMesh.h"
#include "engine/Render/Primitives.h"

namespace engine {

struct ShadowOutlines;

// Every primitive mesh at every level of detail in one GPU vertex and index buffer, uploaded once, plus a per-frame
// instance buffer, behind one vertex array. Needs a current GL context.
class GlMeshLibrary {
public:
    GlMeshLibrary();
    ~GlMeshLibrary();
    GlMeshLibrary(const GlMeshLibrary&) = delete;
    GlMeshLibrary& operator=(const GlMeshLibrary&) = delete;

    // Binds the vertex array for drawing.
    void Bind() const;
    // Replaces the instance data (`bytes` long) for this frame.
    void UploadInstances(const void* data, std::size_t bytes);
    // Draws `count` instances of `mesh` at level `detail`, starting at instance `first`. Returns
    // the triangles drawn.
    std::size_t Draw(PrimitiveMesh mesh, int detail, std::uint32_t first, std::uint32_t count);
    // Draws the shadow outlines of this frame with the program in use, then binds the mesh vertex
    // array again. Returns the triangles drawn.
    std::size_t DrawOutlines(const ShadowOutlines& outlines);

private:
    struct Range {
        std::uint32_t firstIndex = 0;
        std::uint32_t indexCount = 0;
        std::int32_t baseVertex = 0;
    };

    unsigned _vertexArray = 0;
    unsigned _vertexBuffer = 0;
    unsigned _indexBuffer = 0;
    unsigned _instanceBuffer = 0;
    std::size_t _instanceCapacity = 0;  // bytes
    // Shadow outlines: corners carrying their caster's instance data, rebuilt every frame.
    unsigned _outlineArray = 0;
    unsigned _outlineVertexBuffer = 0;
    unsigned _outlineIndexBuffer = 0;
    std::size_t _outlineVertexCapacity = 0;  // bytes
    std::size_t _outlineIndexCapacity = 0;   // bytes
    std::array<Range, kPrimitiveMeshCount * Primitives::kDetailLevels> _ranges{};  // mesh by mesh
};

}  // namespace engine
