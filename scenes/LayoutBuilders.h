#pragma once

#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "engine/Core/GameObject.h"
#include "engine/Render/MeshRenderer.h"
#include "scenes/FieldTable.h"
#include "scenes/Layout.h"

// Registers the builders of every layout kind the scenes use.
void RegisterLayoutBuilders();

namespace Layout {

// A solid shape: the "block" kind, which "ground", "solid", "crate" and the models' parts share.
struct BlockDef {
    std::optional<std::string> name;           // the kind's own name when absent
    Placement placement;
    std::optional<glm::vec3> size;             // the object's scale ([x, y, z])
    engine::PrimitiveMesh mesh = engine::PrimitiveMesh::Box;  // "box", "sphere", "cylinder", "capsule", "plane", "ring"
    std::optional<glm::vec4> color;            // 0..255 RGB(A); the renderer's white when absent
    bool castShadow = true;
    bool receiveShadows = false;
};
const FieldTable<BlockDef>& BlockFields();

// The names of the primitive meshes in data.
const Data::EnumNames<engine::PrimitiveMesh>& MeshNames();

// Builds a block as its definition says, named `defaultName` when it has no name.
engine::GameObject& BuildBlock(const BlockDef& def, engine::Transform* parent, const std::string& defaultName = "Block");

}  // namespace Layout
