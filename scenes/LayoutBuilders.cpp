#include "scenes/LayoutBuilders.h"

#include <map>
#include <string>

#include "engine/Core/SceneApi.h"
#include "engine/Render/Camera.h"
#include "engine/Render/Light.h"
#include "engine/Render/MeshRenderer.h"
#include "engine/Render/RenderSystem.h"
#include "scenes/Layout.h"
#include "scenes/SceneData.h"

namespace {

engine::GameObject& BuildCamera(const nlohmann::json& entry, engine::Transform* parent) {
    engine::GameObject& object = engine::CreateGameObject(entry.value("name", "Main Camera"), parent);
    object.tag = "MainCamera";
    Layout::Place(object, entry);
    auto& camera = object.AddComponent<engine::Camera>();
    camera.fieldOfView = entry.value("fieldOfView", camera.fieldOfView);
    if (entry.contains("background")) camera.backgroundColor = Layout::Color(entry["background"]);
    return object;
}

engine::GameObject& BuildLight(const nlohmann::json& entry, engine::Transform* parent) {
    engine::GameObject& object = engine::CreateGameObject(entry.value("name", "Sun"), parent);
    Layout::Place(object, entry);
    auto& light = object.AddComponent<engine::Light>();
    if (entry.contains("color")) light.color = glm::vec3(Layout::Color(entry["color"]));
    light.intensity = entry.value("intensity", light.intensity);
    return object;
}

// The scene-wide look: ambient light and fog. Without a renderer there is nothing to set.
engine::GameObject& BuildRenderSettings(const nlohmann::json& entry, engine::Transform* parent) {
    engine::GameObject& object = engine::CreateGameObject("RenderSettings", parent);
    auto* renderer = engine::Engine::Current().GetSystem<engine::RenderSystem>();
    if (!renderer) return object;
    engine::RenderSettings& settings = renderer->settings;
    if (entry.contains("ambient")) settings.ambientColor = glm::vec3(Layout::Color(entry["ambient"]));
    if (entry.contains("fog")) {
        const auto& fog = entry["fog"];
        settings.fog = true;
        if (fog.contains("color")) settings.fogColor = glm::vec3(Layout::Color(fog["color"]));
        settings.fogStart = fog.value("start", settings.fogStart);
        settings.fogEnd = fog.value("end", settings.fogEnd);
    }
    return object;
}

// A solid shape of the world: a renderer, sized by "size" ([x, y, z] scale).
engine::GameObject& BuildBlock(const nlohmann::json& entry, engine::Transform* parent) {
    static const std::map<std::string, engine::PrimitiveMesh> Meshes = {
        {"box", engine::PrimitiveMesh::Box},           {"sphere", engine::PrimitiveMesh::Sphere},
        {"cylinder", engine::PrimitiveMesh::Cylinder}, {"capsule", engine::PrimitiveMesh::Capsule},
        {"plane", engine::PrimitiveMesh::Plane},       {"ring", engine::PrimitiveMesh::Ring},
    };
    engine::GameObject& object = engine::CreateGameObject(entry.value("name", "Block"), parent);
    Layout::Place(object, entry);
    if (entry.contains("size")) object.transform().SetLocalScale(SceneData::Vec3(entry["size"]));
    auto& renderer = object.AddComponent<engine::MeshRenderer>();
    renderer.mesh = Meshes.at(entry.value("mesh", "box"));
    if (entry.contains("color")) renderer.material.color = Layout::Color(entry["color"]);
    renderer.castShadow = entry.value("castShadow", true);
    renderer.receiveShadows = entry.value("receiveShadows", false);
    return object;
}

// The ground: a block that takes shadows and casts none.
engine::GameObject& BuildGround(const nlohmann::json& entry, engine::Transform* parent) {
    nlohmann::json ground = entry;
    ground["castShadow"] = false;
    ground["receiveShadows"] = true;
    if (!ground.contains("name")) ground["name"] = "Ground";
    return BuildBlock(ground, parent);
}

engine::GameObject& BuildGroup(const nlohmann::json& entry, engine::Transform* parent) {
    engine::GameObject& object = engine::CreateGameObject(entry.value("name", "Group"), parent);
    Layout::Place(object, entry);
    Layout::BuildAll(entry.value("children", nlohmann::json::array()), &object.transform());
    return object;
}

}  // namespace

void RegisterLayoutBuilders() {
    Layout::Register("camera", BuildCamera);
    Layout::Register("light", BuildLight);
    Layout::Register("renderSettings", BuildRenderSettings);
    Layout::Register("block", BuildBlock);
    Layout::Register("ground", BuildGround);
    Layout::Register("group", BuildGroup);
}
