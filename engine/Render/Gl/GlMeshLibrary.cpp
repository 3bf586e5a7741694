/*
 * Packs the meshes of all kinds and detail levels into one static vertex and index buffer, and
 * draws runs of instances or ready-made shadow outlines from streamed buffers. The constructor
 * records where each mesh landed in a range table, which Draw uses to pick its slice. Each frame
 * UploadInstances must run before Draw, and the mesh vertex array must be bound while Draw runs,
 * because Draw rewrites that array's instance attributes. Outlines have a vertex array of their
 * own, and DrawOutlines hands the binding back to the meshes.
 */
#include "engine/Render/Gl/GlMeshLibrary.h"

#include <cstddef>
#include <vector>

#include <GL/gl.h>
#include <GL/glext.h>

#include "engine/Render/DrawList.h"
#include "engine/Render/Primitives.h"

namespace engine {

namespace {

// Attribute slots shared with the shaders.
constexpr GLuint kPosition = 0;
constexpr GLuint kNormal = 1;
// A mat4 attribute takes one slot per column, so the next free slot is 6.
constexpr GLuint kModel = 2;  // four columns: 2..5
constexpr GLuint kColor = 6;
constexpr GLuint kShadow = 7;

// With a buffer bound, GL takes the pointer argument as a byte offset into it.
const void* Offset(std::size_t bytes) { return reinterpret_cast<const void*>(bytes); }

// Replaces the contents of the buffer bound to `target` with a fresh store, grown as needed.
void Stream(GLenum target, const void* data, std::size_t bytes, std::size_t& capacity) {
    // Half as much again is reserved, so slow growth does not resize every frame: 1000 bytes
    // reserve 1500, and a later 1200 still fit. The capacity never shrinks.
    if (bytes > capacity) capacity = bytes + bytes / 2;
    // A fresh store each frame, so the driver need not wait for last frame's draws.
    glBufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
    if (bytes > 0) glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
}

// Row by row index into the range table: with three levels, mesh 2 at detail 1 would be entry 7.
// Neither argument is checked.
std::size_t RangeOf(PrimitiveMesh mesh, int detail) {
    return static_cast<std::size_t>(mesh) * Primitives::kDetailLevels + static_cast<std::size_t>(detail);
}

}  // namespace

GlMeshLibrary::GlMeshLibrary() {
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
    for (std::size_t kind = 0; kind < kPrimitiveMeshCount; ++kind)
        for (int detail = 0; detail < Primitives::kDetailLevels; ++detail) {
            const MeshData& mesh = Primitives::Shared(static_cast<PrimitiveMesh>(kind), detail);
            // Taken before the mesh is appended, so the sizes so far are its start. After a first
            // mesh of 24 vertices and 36 indices, the second starts at index 36 with base vertex
            // 24.
            _ranges[RangeOf(static_cast<PrimitiveMesh>(kind), detail)] = {
                static_cast<std::uint32_t>(indices.size()), static_cast<std::uint32_t>(mesh.indices.size()),
                static_cast<std::int32_t>(vertices.size())};
            vertices.insert(vertices.end(), mesh.vertices.begin(), mesh.vertices.end());
            // Indices stay relative to their own mesh; the base vertex shifts them at draw time.
            indices.insert(indices.end(), mesh.indices.begin(), mesh.indices.end());
        }

    glGenVertexArrays(1, &_vertexArray);
    glBindVertexArray(_vertexArray);

    glGenBuffers(1, &_vertexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(kPosition);
    glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), Offset(offsetof(Vertex, position)));
    glEnableVertexAttribArray(kNormal);
    glVertexAttribPointer(kNormal, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), Offset(offsetof(Vertex, normal)));

    glGenBuffers(1, &_indexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                 indices.data(), GL_STATIC_DRAW);

    glGenBuffers(1, &_instanceBuffer);
    // Only the enabling and the divisor, which steps once per instance, are set here. The pointers
    // depend on the batch and are set in Draw.
    for (GLuint slot = kModel; slot <= kShadow; ++slot) {
        glEnableVertexAttribArray(slot);
        glVertexAttribDivisor(slot, 1);
    }

    // The outlines read what the shadow program reads, all per corner.
    glGenVertexArrays(1, &_outlineArray);
    glBindVertexArray(_outlineArray);
    glGenBuffers(1, &_outlineVertexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, _outlineVertexBuffer);
    constexpr GLsizei stride = sizeof(OutlineVertex);
    glEnableVertexAttribArray(kPosition);
    glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(OutlineVertex, position)));
    for (GLuint column = 0; column < 4; ++column) {
        glEnableVertexAttribArray(kModel + column);
        glVertexAttribPointer(kModel + column, 4, GL_FLOAT, GL_FALSE, stride,
                              Offset(offsetof(OutlineVertex, model) + column * sizeof(glm::vec4)));
    }
    glEnableVertexAttribArray(kShadow);
    glVertexAttribPointer(kShadow, 4, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(OutlineVertex, shadow)));
    glGenBuffers(1, &_outlineIndexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _outlineIndexBuffer);
    // The element buffer binding belongs to the vertex array, so unbinding the array keeps later
    // index buffer binds from replacing it.
    glBindVertexArray(0);
}

GlMeshLibrary::~GlMeshLibrary() {
    glDeleteBuffers(1, &_outlineIndexBuffer);
    glDeleteBuffers(1, &_outlineVertexBuffer);
    glDeleteVertexArrays(1, &_outlineArray);
    glDeleteBuffers(1, &_instanceBuffer);
    glDeleteBuffers(1, &_indexBuffer);
    glDeleteBuffers(1, &_vertexBuffer);
    glDeleteVertexArrays(1, &_vertexArray);
}

void GlMeshLibrary::Bind() const { glBindVertexArray(_vertexArray); }

void GlMeshLibrary::UploadInstances(const void* data, std::size_t bytes) {
    glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
    Stream(GL_ARRAY_BUFFER, data, bytes, _instanceCapacity);
}

std::size_t GlMeshLibrary::DrawOutlines(const ShadowOutlines& outlines) {
    // Leaves before touching the bound vertex array.
    if (outlines.indices.empty()) return 0;
    glBindVertexArray(_outlineArray);
    glBindBuffer(GL_ARRAY_BUFFER, _outlineVertexBuffer);
    Stream(GL_ARRAY_BUFFER, outlines.vertices.data(), outlines.vertices.size() * sizeof(OutlineVertex),
           _outlineVertexCapacity);
    // No bind is needed: the outline array bound above brings its index buffer along.
    Stream(GL_ELEMENT_ARRAY_BUFFER, outlines.indices.data(), outlines.indices.size() * sizeof(std::uint32_t),
           _outlineIndexCapacity);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(outlines.indices.size()), GL_UNSIGNED_INT, Offset(0));
    Bind();
    return outlines.indices.size() / 3;
}

std::size_t GlMeshLibrary::Draw(PrimitiveMesh mesh, int detail, std::uint32_t first, std::uint32_t count) {
    if (count == 0) return 0;
    // GL 3.3 has no base instance, so the instance attributes are pointed at the batch instead.
    glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
    // In bytes: with 96-byte instances, a batch starting at instance 10 reads from byte 960.
    const std::size_t base = first * sizeof(InstanceData);
    constexpr GLsizei stride = sizeof(InstanceData);
    for (GLuint column = 0; column < 4; ++column)
        glVertexAttribPointer(kModel + column, 4, GL_FLOAT, GL_FALSE, stride,
                              Offset(base + offsetof(InstanceData, model) + column * sizeof(glm::vec4)));
    glVertexAttribPointer(kColor, 4, GL_FLOAT, GL_FALSE, stride, Offset(base + offsetof(InstanceData, color)));
    glVertexAttribPointer(kShadow, 4, GL_FLOAT, GL_FALSE, stride, Offset(base + offsetof(InstanceData, shadow)));

    const Range& range = _ranges[RangeOf(mesh, detail)];
    glDrawElementsInstancedBaseVertex(GL_TRIANGLES, static_cast<GLsizei>(range.indexCount), GL_UNSIGNED_INT,
                                      Offset(range.firstIndex * sizeof(std::uint32_t)), static_cast<GLsizei>(count),
                                      range.baseVertex);
    // A mesh of 36 indices drawn 5 times counts as 60 triangles.
    return static_cast<std::size_t>(range.indexCount / 3) * count;
}

}  // namespace engine
