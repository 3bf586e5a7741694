#include "scenes/WorldSetup.h"

#include <map>
#include <stdexcept>
#include <string>

#include <glm/gtc/type_precision.hpp>
#include <nlohmann/json.hpp>

#include "engine/Core/SceneApi.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Render/MeshRenderer.h"
#include "engine/UI/Button.h"
#include "engine/UI/Text.h"
#include "scenes/FightSetup.h"
#include "scenes/Layers.h"
#include "scenes/Layout.h"
#include "scenes/SceneData.h"
#include "scenes/UiLayoutBuilders.h"
#include "src/core/GameManager.h"
#include "src/UI/HUD.h"
#include "src/world/Portal/FinalPortal.h"
#include "src/world/Portal/Portal.h"
#include "src/world/Portal/PortalZoneTrigger.h"
#include "src/world/World.h"
#include "src/world/WorldSky.h"

namespace {

using nlohmann::json;

// Object paths in the layouts.
constexpr const char* WelcomeTitle = "Window/Title";
constexpr const char* WelcomeText = "Window/Text";
constexpr const char* WelcomeClose = "Window/CloseButton";
constexpr const char* LockLabel = "Lock";
constexpr const char* NewGameButton = "Window/NewGameButton";
constexpr const char* NewGameClose = "Window/CloseButton";

// One portal of either kind, with every part that both share.
struct PortalDef {
    BossType boss = BossType::First;
    glm::u8vec4 defaultColor{255, 255, 255, 200};
    glm::u8vec4 closeColor{235, 70, 60, 230};
    glm::u8vec4 openColor{90, 225, 110, 230};
    json gateColor = json::array({115, 180, 255, 220});

    static PortalDef From(const json& entry, const char* kind) {
        PortalDef def;
        if (entry.contains("boss")) def.boss = FightSetup::ParseBoss(entry["boss"], kind);
        if (entry.contains("colors")) {
            const json& colors = entry["colors"];
            if (colors.contains("default")) def.defaultColor = Layout::Color8(colors["default"]);
            if (colors.contains("close")) def.closeColor = Layout::Color8(colors["close"]);
            if (colors.contains("open")) def.openColor = Layout::Color8(colors["open"]);
        }
        if (entry.contains("gateColor")) def.gateColor = entry["gateColor"];
        return def;
    }
};

template <class Gate>
Gate& BuildGate(const json& entry, engine::Transform* parent, const char* kind, const char* defaultName) {
    const json& templates = SceneData::LoadCached(WorldSetup::PortalFile);
    const PortalDef def = PortalDef::From(entry, kind);
    engine::GameObject& object = engine::CreateGameObject(entry.value("name", defaultName), parent);
    Layout::Place(object, entry);
    Layout::BuildAll(templates.at("arch"), &object.transform());
    json gate = templates.at("gate");
    gate["color"] = def.gateColor;
    Layout::Build(gate, &object.transform());

    Gate& portal = object.AddComponent<Gate>();
    portal.needToOpenWorld = def.boss;
    portal.defaultColor = def.defaultColor;
    portal.closeColor = def.closeColor;
    portal.openColor = def.openColor;

    engine::GameObject& ring = engine::CreateGameObject("Ring", &object.transform());
    ring.transform().SetLocalPosition({0.0f, 0.02f, 1.2f});
    const float diameter = templates.value("ringDiameter", 3.6f);
    ring.transform().SetLocalScale({diameter, 1.0f, diameter});
    auto& ringRenderer = ring.AddComponent<engine::MeshRenderer>(engine::PrimitiveMesh::Ring);
    ringRenderer.castShadow = false;
    portal.circle = &ringRenderer;

    engine::GameObject& label = Layout::Build(templates.at("label"), &object.transform());
    portal.label = &FindComponent<engine::Text>(label, LockLabel);

    // The hooks' bindings: an attempt on entry, the rest colour on leaving; leaving also takes
    // the "locked" hint off the HUD.
    const json& volume = templates.at("trigger");
    engine::GameObject& trigger = engine::CreateGameObject("Trigger", &object.transform());
    trigger.layer = Layers::Trigger;
    trigger.transform().SetLocalPosition(SceneData::Vec3(volume.at("position")));
    auto& box = trigger.AddComponent<engine::BoxCollider>();
    box.SetIsTrigger(true);
    box.SetSize(SceneData::Vec3(volume.at("size")));
    auto& zone = trigger.AddComponent<PortalZoneTrigger>();
    zone.OnEnter.Subscribe(&portal, &Gate::TryTraining);
    zone.OnExit.Subscribe(static_cast<PortalGate*>(&portal), &PortalGate::ReturnDefaultColor);
    zone.OnExit.Subscribe([] {
        if (const auto& hud = GameManager::Instance().hud; hud && hud->closeAnimText) hud->closeAnimText->SetActive(false);
    });
    return portal;
}

engine::GameObject& BuildFinalPortal(const json& entry, engine::Transform* parent) {
    engine::ConstructionScope scope(engine::CurrentScene());
    const json& templates = SceneData::LoadCached(WorldSetup::PortalFile);
    FinalPortal& portal = BuildGate<FinalPortal>(entry, parent, "finalPortal", "FinalPortal");
    portal.label->text = templates.value("finalLabel", portal.label->text);
    engine::GameObject& panel = Layout::Build(templates.at("newGamePanel"), &portal.gameObject().transform());
    panel.SetActive(false);
    portal.newGamePanel = &panel;
    portal.newGameButton = &FindComponent<engine::Button>(panel, NewGameButton);
    portal.closeButton = &FindComponent<engine::Button>(panel, NewGameClose);
    return portal.gameObject();
}

engine::GameObject& BuildWelcomePanel(const json& look, engine::Transform& worldRoot, World& world) {
    engine::GameObject& panel = Layout::Build(SceneData::LoadCached(WorldSetup::WelcomeFile).at("panel"), &worldRoot);
    panel.SetActive(false);
    FindComponent<engine::Text>(panel, WelcomeTitle).text = look.value("title", "");
    FindComponent<engine::Text>(panel, WelcomeText).text = look.value("text", "");
    FindComponent<engine::Button>(panel, WelcomeClose).onClick.Subscribe(&world, &World::ClosePanelWorld);
    return panel;
}

void AddSky(engine::GameObject& root, const json& look) {
    auto& sky = root.AddComponent<WorldSky>();
    if (look.contains("sky")) sky.background = Layout::Color(look["sky"]);
    if (look.contains("fog")) sky.fog = glm::vec3(Layout::Color(look["fog"]));
    if (look.contains("ambient")) sky.ambient = glm::vec3(Layout::Color(look["ambient"]));
}

}  // namespace

void RegisterPortalLayoutBuilders() {
    Layout::Register("portal", WorldSetup::BuildPortal);
    Layout::Register("finalPortal", BuildFinalPortal);
}

namespace WorldSetup {

engine::GameObject& BuildPortal(const json& entry, engine::Transform* parent) {
    engine::ConstructionScope scope(engine::CurrentScene());
    Portal& portal = BuildGate<Portal>(entry, parent, "portal", "Portal");
    portal.indexWorld = entry.value("indexWorld", portal.indexWorld);
    return portal.gameObject();
}

void Build(GameManager& gameManager) {
    const json& looks = SceneData::LoadCached(WorldsFile).at("worlds");
    gameManager.world.clear();
    for (std::size_t index = 0; index < looks.size(); ++index) {
        const json& look = looks[index];
        engine::GameObject& root = engine::CreateGameObject("World" + std::to_string(index));
        // Hidden before its content is built, so nothing of a hidden world wakes up.
        root.SetActive(index == 0);
        World& world = root.AddComponent<World>();
        world.index = static_cast<std::int32_t>(index);
        AddSky(root, look);
        world.panelWorld = &BuildWelcomePanel(look, root.transform(), world);
        Layout::BuildAll(SceneData::LoadWorldObjects(static_cast<int>(index)), &root.transform());
        gameManager.world.emplace_back(&world);
    }
}

}  // namespace WorldSetup
