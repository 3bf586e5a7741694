#include "scenes/TrainingSetup.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include <glm/gtc/type_precision.hpp>

#include "engine/Animation/Animator.h"
#include "engine/Animation/AnimatorControllerLoader.h"
#include "engine/Core/SceneApi.h"
#include "engine/Effects/DamageNumbers.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Render/MeshRenderer.h"
#include "engine/UI/Button.h"
#include "engine/UI/Text.h"
#include "scenes/Layers.h"
#include "scenes/Layout.h"
#include "scenes/SceneData.h"
#include "scenes/UiLayoutBuilders.h"
#include "src/Boosters/Autoclick.h"
#include "src/Boosters/BoosterCooldownView.h"
#include "src/Boosters/ForceBooster.h"
#include "src/core/GameManager.h"
#include "src/Training/TrainingImpactForce.h"
#include "src/Training/TrainingMachineSwing.h"
#include "src/Training/TrainingZoneTrigger.h"
#include "src/UI/HUD.h"

namespace TrainingSetup {

namespace {

using nlohmann::json;

// Object paths in the layouts.
constexpr const char* NeededText = "Needed/Value";
constexpr const char* GainText = "Gain/Value";
constexpr const char* AutoClickButton = "AutoClick/Button";
constexpr const char* BoosterButton = "Booster/Button";
constexpr const char* ForceFactorText = "Booster/ForceFactorText";
constexpr const char* CooldownDisplay = "Booster/Cooldown";
constexpr const char* CooldownTime = "Booster/Cooldown/Time";

// --- Data files -----------------------------------------------------------------------------

std::shared_ptr<const engine::AnimatorController> MachineController() {
    return SceneData::LoadAnimatorCached(AnimatorFile);
}

// --- Machines -------------------------------------------------------------------------------

// One machine as its entry gives it; every field has a default.
struct MachineDef {
    std::int64_t openTrainingCount = 0;
    std::int32_t trainingProfitPerClick = 1;
    bool canTraining = false;
    std::string model = "bag";
    glm::vec4 color{0.80f, 0.22f, 0.18f, 1.0f};
    glm::u8vec4 defaultColor{255, 255, 255, 140};
    glm::u8vec4 closeColor{235, 70, 60, 220};
    glm::u8vec4 openColor{90, 225, 110, 220};
    float ringDiameter = 3.4f;             // (m)
    glm::vec3 zoneSize{4.0f, 2.5f, 4.0f};  // (m)
    float labelHeight = 3.6f;              // (m)
    bool closeOnExit = true;

    static MachineDef From(const json& entry) {
        MachineDef def;
        def.openTrainingCount = entry.value("openTrainingCount", def.openTrainingCount);
        def.trainingProfitPerClick = entry.value("trainingProfitPerClick", def.trainingProfitPerClick);
        def.canTraining = entry.value("canTraining", def.canTraining);
        def.model = entry.value("model", def.model);
        if (entry.contains("color")) def.color = Layout::Color(entry["color"]);
        if (entry.contains("colors")) {
            const json& colors = entry["colors"];
            if (colors.contains("default")) def.defaultColor = Layout::Color8(colors["default"]);
            if (colors.contains("close")) def.closeColor = Layout::Color8(colors["close"]);
            if (colors.contains("open")) def.openColor = Layout::Color8(colors["open"]);
        }
        def.ringDiameter = entry.value("ringDiameter", def.ringDiameter);
        if (entry.contains("zoneSize")) def.zoneSize = SceneData::Vec3(entry["zoneSize"]);
        def.labelHeight = entry.value("labelHeight", def.labelHeight);
        def.closeOnExit = entry.value("closeOnExit", def.closeOnExit);
        return def;
    }
};

engine::GameObject& Shape(const char* name, engine::Transform& parent, engine::PrimitiveMesh mesh, glm::vec3 position,
                          glm::vec3 scale, glm::vec4 color) {
    engine::GameObject& object = engine::CreateGameObject(name, &parent);
    object.transform().SetLocalPosition(position);
    object.transform().SetLocalScale(scale);
    object.AddComponent<engine::MeshRenderer>(mesh, color);
    return object;
}

// A bag hung from a gallows; returns the pivot the bag swings about.
engine::Transform& BuildBag(engine::Transform& model, glm::vec4 color) {
    const glm::vec4 steel{0.35f, 0.37f, 0.42f, 1.0f};
    Shape("Base", model, engine::PrimitiveMesh::Cylinder, {-0.7f, 0.05f, 0.0f}, {0.7f, 0.05f, 0.7f}, steel);
    Shape("Post", model, engine::PrimitiveMesh::Box, {-0.7f, 1.45f, 0.0f}, {0.14f, 2.8f, 0.14f}, steel);
    Shape("Arm", model, engine::PrimitiveMesh::Box, {-0.33f, 2.8f, 0.0f}, {0.86f, 0.12f, 0.12f}, steel);
    engine::GameObject& pivot = engine::CreateGameObject("Pivot", &model);
    pivot.transform().SetLocalPosition({0.0f, 2.74f, 0.0f});
    Shape("Chain", pivot.transform(), engine::PrimitiveMesh::Cylinder, {0.0f, -0.15f, 0.0f}, {0.05f, 0.15f, 0.05f},
          steel);
    Shape("Bag", pivot.transform(), engine::PrimitiveMesh::Capsule, {0.0f, -0.95f, 0.0f}, {0.62f, 0.6f, 0.62f}, color);
    Shape("Band", pivot.transform(), engine::PrimitiveMesh::Cylinder, {0.0f, -0.95f, 0.0f}, {0.64f, 0.06f, 0.64f},
          glm::vec4(0.95f, 0.95f, 0.95f, 1.0f));
    return pivot.transform();
}

// A dummy on a sprung post; returns the pivot at its foot.
engine::Transform& BuildDummy(engine::Transform& model, glm::vec4 color) {
    const glm::vec4 wood{0.55f, 0.38f, 0.22f, 1.0f};
    Shape("Base", model, engine::PrimitiveMesh::Cylinder, {0.0f, 0.08f, 0.0f}, {0.9f, 0.08f, 0.9f}, wood);
    engine::GameObject& pivot = engine::CreateGameObject("Pivot", &model);
    pivot.transform().SetLocalPosition({0.0f, 0.16f, 0.0f});
    Shape("Post", pivot.transform(), engine::PrimitiveMesh::Cylinder, {0.0f, 0.35f, 0.0f}, {0.12f, 0.35f, 0.12f}, wood);
    Shape("Body", pivot.transform(), engine::PrimitiveMesh::Capsule, {0.0f, 1.25f, 0.0f}, {0.7f, 0.5f, 0.55f}, color);
    Shape("Head", pivot.transform(), engine::PrimitiveMesh::Sphere, {0.0f, 2.05f, 0.0f}, glm::vec3(0.5f),
          glm::vec4(0.93f, 0.82f, 0.62f, 1.0f));
    Shape("Arms", pivot.transform(), engine::PrimitiveMesh::Box, {0.0f, 1.5f, 0.0f}, {1.3f, 0.14f, 0.14f}, wood);
    return pivot.transform();
}

// The part the player bumps into, so the player trains from the zone around it.
void BuildSolid(engine::GameObject& root, const MachineDef& def) {
    engine::GameObject& solid = engine::CreateGameObject("Solid", &root.transform());
    solid.layer = Layers::Ground;
    auto& box = solid.AddComponent<engine::BoxCollider>();
    if (def.model == "dummy") {
        box.SetCenter({0.0f, 1.2f, 0.0f});
        box.SetSize({0.9f, 2.4f, 0.9f});
    } else {
        box.SetCenter({-0.15f, 1.45f, 0.0f});
        box.SetSize({1.4f, 2.9f, 0.8f});
    }
}

engine::MeshRenderer& BuildRing(engine::GameObject& root, const MachineDef& def) {
    engine::GameObject& ring = engine::CreateGameObject("Ring", &root.transform());
    ring.transform().SetLocalPosition({0.0f, 0.02f, 0.0f});
    ring.transform().SetLocalScale({def.ringDiameter, 1.0f, def.ringDiameter});
    auto& renderer = ring.AddComponent<engine::MeshRenderer>(engine::PrimitiveMesh::Ring,
                                                             glm::vec4(def.defaultColor) / 255.0f);
    renderer.castShadow = false;
    return renderer;
}

TrainingZoneTrigger& BuildZone(engine::GameObject& root, const MachineDef& def) {
    engine::GameObject& zone = engine::CreateGameObject("Zone", &root.transform());
    zone.layer = Layers::Trigger;
    // The player faces the zone's object: its centre is the machine's, at chest height.
    zone.transform().SetLocalPosition({0.0f, 1.2f, 0.0f});
    auto& volume = zone.AddComponent<engine::BoxCollider>();
    volume.SetIsTrigger(true);
    volume.SetSize(def.zoneSize);
    volume.SetCenter({0.0f, def.zoneSize.y * 0.5f - 1.2f, 0.0f});
    return zone.AddComponent<TrainingZoneTrigger>();
}

// The scene's bindings between the zone and its machine.
void BindZone(TrainingZoneTrigger& zone, TrainingImpactForce& machine, const MachineDef& def) {
    zone.OnEnter.Subscribe(&machine, &TrainingImpactForce::TryTraining);
    zone.OnExit.Subscribe(&machine, &TrainingImpactForce::ReturnDefaultColor);
    if (!def.closeOnExit) return;
    // Training happens at the machine: walking away closes it and takes its hint down.
    engine::Ref<TrainingImpactForce> target = &machine;
    zone.OnExit.Subscribe([target] {
        if (target) target->canTraining = false;
        if (HUD* hud = GameManager::Instance().hud.Get()) {
            if (hud->clickAnimText) hud->clickAnimText->SetActive(false);
            if (hud->closeAnimText) hud->closeAnimText->SetActive(false);
        }
    });
}

}  // namespace

engine::GameObject& BuildMachine(const json& entry, engine::Transform* parent) {
    const MachineDef def = MachineDef::From(entry);
    engine::GameObject& root = engine::CreateGameObject(entry.value("name", "TrainingMachine"), parent);
    Layout::Place(root, entry);

    engine::GameObject& model = engine::CreateGameObject("Model", &root.transform());
    engine::Transform& pivot = def.model == "dummy" ? BuildDummy(model.transform(), def.color)
                                                    : BuildBag(model.transform(), def.color);
    BuildSolid(root, def);

    auto& animator = root.AddComponent<engine::Animator>(MachineController());
    auto& swing = root.AddComponent<TrainingMachineSwing>();
    swing.animator = &animator;
    swing.part = &pivot;

    engine::GameObject& label = Layout::Build(SceneData::LoadCached(MachineFile).at("label"), &root.transform());
    label.transform().SetLocalPosition({0.0f, def.labelHeight, 0.0f});

    engine::GameObject& numberPoint = engine::CreateGameObject("DamageTextPoint", &root.transform());
    numberPoint.transform().SetLocalPosition({0.0f, 1.6f, 0.7f});  // in front, below the label
    auto& numbers = engine::CreateGameObject("DamageNumbers", &root.transform()).AddComponent<engine::DamageNumbers>();
    numbers.settings.prewarm = 6;

    auto& machine = root.AddComponent<TrainingImpactForce>();
    machine.trainingProfitPerClick = def.trainingProfitPerClick;
    machine.trainingProfitPerClickText = &FindComponent<engine::Text>(label, GainText);
    machine.openTrainingCount = def.openTrainingCount;
    machine.openTrainingCountText = &FindComponent<engine::Text>(label, NeededText);
    machine.circle = &BuildRing(root, def);
    machine.defaultColor = def.defaultColor;
    machine.closeColor = def.closeColor;
    machine.openColor = def.openColor;
    machine.numberTemplate = &numbers;
    machine.damageTextParent = &numberPoint.transform();
    machine.animator = &animator;
    machine.canTraining = def.canTraining;

    BindZone(BuildZone(root, def), machine, def);
    return root;
}

ForceBooster& BuildPanel(engine::Transform* trainingPanel) {
    const json& data = SceneData::LoadCached(PanelFile);
    engine::GameObject& controls = Layout::Build(data.at("layout"), trainingPanel);

    // Beside the panel, not in it: see the header.
    engine::GameObject& holder =
        engine::CreateGameObject("TrainingBoosters", trainingPanel ? trainingPanel->Parent() : nullptr);

    const json& autoClickData = data.value("autoClick", json::object());
    auto& autoclick = holder.AddComponent<Autoclick>();
    autoclick._autoClickButton = &FindComponent<engine::Button>(controls, AutoClickButton);
    autoclick._active = autoClickData.value("activePicture", std::string("check"));
    autoclick._passive = autoClickData.value("passivePicture", std::string("hand"));

    const json& boosterData = data.value("forceBooster", json::object());
    auto& booster = holder.AddComponent<ForceBooster>();
    booster._duration = boosterData.value("duration", 30);
    booster._cooldown = boosterData.value("cooldown", 60);
    booster._activateButton = &FindComponent<engine::Button>(controls, BoosterButton);
    booster._boosterPanel = trainingPanel ? &trainingPanel->gameObject() : &controls;
    auto& factorText = FindComponent<engine::Text>(controls, ForceFactorText);
    factorText.SetEnabled(false);  // only while boosted
    booster._forceFactorText = &factorText;

    auto& cooldown = holder.AddComponent<BoosterCooldownView>();
    cooldown._display = &FindByPath(controls, CooldownDisplay);
    cooldown._timeText = &FindComponent<engine::Text>(controls, CooldownTime);
    cooldown.Construct(booster);
    return booster;
}

}  // namespace TrainingSetup

void RegisterTrainingLayoutBuilders() { Layout::Register("trainingMachine", TrainingSetup::BuildMachine); }
