#include "scenes/WorldLayoutBuilders.h"

#include <string>

#include <nlohmann/json.hpp>

#include "engine/Core/SceneApi.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Physics/Rigidbody.h"
#include "scenes/Layers.h"
#include "scenes/Layout.h"
#include "scenes/SceneData.h"
#include "src/player/DeadZone.h"

namespace {

using nlohmann::json;

// The entry drawn by another kind, with a default name.
engine::GameObject& BuildAs(const char* kind, const char* defaultName, const json& entry, engine::Transform* parent) {
    json drawn = entry;
    drawn["kind"] = kind;
    if (!drawn.contains("name")) drawn["name"] = defaultName;
    return Layout::Build(drawn, parent);
}

engine::GameObject& BuildSolid(const json& entry, engine::Transform* parent) {
    engine::GameObject& object = BuildAs("block", "Solid", entry, parent);
    object.layer = Layers::Ground;
    object.AddComponent<engine::BoxCollider>();
    return object;
}

engine::GameObject& BuildSolidGround(const json& entry, engine::Transform* parent) {
    engine::GameObject& object = BuildAs("ground", "Ground", entry, parent);
    object.layer = Layers::Ground;
    object.AddComponent<engine::BoxCollider>();
    return object;
}

engine::GameObject& BuildCrate(const json& entry, engine::Transform* parent) {
    engine::GameObject& object = BuildAs("block", "Crate", entry, parent);
    object.layer = Layers::Pushable;
    object.AddComponent<engine::BoxCollider>();
    auto& body = object.AddComponent<engine::Rigidbody>();
    body.SetMass(entry.value("mass", body.mass()));
    body.SetDrag(entry.value("drag", 0.5f));
    return object;
}

// Shown only when the entry gives a colour, which helps while laying out a level.
engine::GameObject& BuildDeadZone(const json& entry, engine::Transform* parent) {
    engine::GameObject& object = engine::CreateGameObject(entry.value("name", "DeadZone"), parent);
    Layout::Place(object, entry);
    if (entry.contains("size")) object.transform().SetLocalScale(SceneData::Vec3(entry["size"]));
    object.layer = Layers::Trigger;
    if (entry.contains("color")) BuildAs("block", "Marker", json{{"color", entry["color"]}}, &object.transform());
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
