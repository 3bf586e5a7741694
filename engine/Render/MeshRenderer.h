#pragma once

#include <cstddef>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Render/Material.h"
#include "engine/Render/PrimitiveMesh.h"

namespace engine {

// Draws a primitive mesh at its object's transform. Fields may change at any time; the next
// frame shows them.
class MeshRenderer final : public Component {
public:
    MeshRenderer() = default;
    explicit MeshRenderer(PrimitiveMesh mesh, glm::vec4 color = glm::vec4(1.0f)) : mesh(mesh), material{color} {}
    ~MeshRenderer() override;

    PrimitiveMesh mesh = PrimitiveMesh::Box;  // the shape. Default: Box
    Material material;                        // colour of the surface
    bool castShadow = true;                   // darkens the surface below it. Default: true
    bool receiveShadows = false;              // shadows of objects above land on its top. Default: false

    // Every renderer that is live now, in no particular order (all scenes).
    static const std::vector<MeshRenderer*>& Live();

    // Joins the list of live renderers.
    void OnEnable() override;
    // Leaves it.
    void OnDisable() override;

private:
    void Unregister();

    static constexpr std::size_t kNotListed = static_cast<std::size_t>(-1);
    std::size_t _slot = kNotListed;
};

}  // namespace engine
