#include "scenes/WorldLayoutBuilders.h"

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/Core/SceneApi.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Physics/Rigidbody.h"
#include "scenes/Layers.h"
#include "scenes/Layout.h"
#include "scenes/LayoutBuilders.h"
#include "src/player/DeadZone.h"

namespace {

using nlohmann::json;

engine::GameObject& BuildSolid(const json& entry, engine::Transform* parent) {
    engine::GameObject& object = Layout::BuildBlock(Layout::BlockFields().Read(entry), parent, "Solid");
    object.layer = Layers::Ground;
    object.AddComponent<engine::BoxCollider>();
    return object;
}

engine::GameObject& BuildSolidGround(const json& entry, engine::Transform* parent) {
    Layout::BlockDef def = Layout::BlockFields().Read(entry);
    def.castShadow = false;
    def.receiveShadows = true;
    engine::GameObject& object = Layout::BuildBlock(def, parent, "Ground");
    object.layer = Layers::Ground;
    object.AddComponent<engine::BoxCollider>();
    return object;
}

struct CrateDef {
    Layout::BlockDef block;
    std::optional<float> mass;  // (kg); the body's own when absent
    float drag = 0.5f;
};

engine::GameObject& BuildCrate(const json& entry, engine::Transform* parent) {
    static const auto fields = Layout::Fields<CrateDef>()
                                   .Include(Layout::BlockFields(), &CrateDef::block)
                                   .Field("mass", &CrateDef::mass)
                                   .Field("drag", &CrateDef::drag);
    const CrateDef def = fields.Read(entry);
    engine::GameObject& object = Layout::BuildBlock(def.block, parent, "Crate");
    object.layer = Layers::Pushable;
    object.AddComponent<engine::BoxCollider>();
    auto& body = object.AddComponent<engine::Rigidbody>();
    if (def.mass) body.SetMass(*def.mass);
    body.SetDrag(def.drag);
    return object;
}

struct DeadZoneDef {
    std::string name = "DeadZone";
    Layout::Placement placement;
    std::optional<glm::vec3> size;
    std::optional<glm::vec4> color;  // shown only with a colour, which helps while laying out a level
};

engine::GameObject& BuildDeadZone(const json& entry, engine::Transform* parent) {
    static const auto fields = Layout::Fields<DeadZoneDef>()
                                   .Field("name", &DeadZoneDef::name)
                                   .Include(Layout::PlacementFields(), &DeadZoneDef::placement)
                                   .Field("size", &DeadZoneDef::size)
                                   .Field("color", &DeadZoneDef::color, Data::Color);
    const DeadZoneDef def = fields.Read(entry);
    engine::GameObject& object = engine::CreateGameObject(def.name, parent);
    def.placement.Apply(object);
    if (def.size) object.transform().SetLocalScale(*def.size);
    object.layer = Layers::Trigger;
    if (def.color) {
        Layout::BlockDef marker;
        marker.color = def.color;
        Layout::BuildBlock(marker, &object.transform(), "Marker");
    }
    object.AddComponent<engine::BoxCollider>().SetIsTrigger(true);
    object.AddComponent<DeadZone>();
    return object;
}

}  // namespace

void RegisterWorldLayoutBuilders() {
    Layout::Register("solid", BuildSolid);
    Layout::Register("solidGround", BuildSolidGround);
    Layout::Register("crate", BuildCrate);
    Layout::Register("deadZone", BuildDeadZone);
}
