#include "scenes/FightSetup.h"

#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/Animation/Animator.h"
#include "engine/Animation/AnimatorControllerLoader.h"
#include "engine/Animation/ProceduralFigure.h"
#include "engine/Core/SceneApi.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Render/MeshRenderer.h"
#include "engine/UI/Button.h"
#include "engine/UI/Image.h"
#include "engine/UI/Slider.h"
#include "engine/UI/Text.h"
#include "scenes/Layers.h"
#include "scenes/Layout.h"
#include "scenes/SceneData.h"
#include "scenes/UiLayoutBuilders.h"
#include "src/Fight/BossRecord.h"
#include "src/Fight/DamageMultiplier.h"
#include "src/Fight/Enemy.h"
#include "src/Fight/FightAnimationEvent.h"
#include "src/Fight/FightHealsBarInfo.h"
#include "src/Fight/FightPanel.h"
#include "src/Fight/FightTriggerZone.h"
#include "src/Fight/FightZone.h"
#include "src/Fight/HP_bar.h"
#include "src/Fight/MobilePanelController.h"
#include "src/core/GameManager.h"
#include "src/player/VirtualButtonsContainer.h"

namespace {

using nlohmann::json;

constexpr const char* kPanelFile = "ui/FightPanel.json";
constexpr const char* kZoneFile = "ui/FightZone.json";
constexpr const char* kEnemiesFile = "fights/Enemies.json";
constexpr const char* kAnimatorFile = "animators/Enemy.json";

// --- Data files -----------------------------------------------------------------------------

const json& EnemyTypes() { return SceneData::LoadCached(kEnemiesFile).at("enemies"); }

std::shared_ptr<const engine::AnimatorController> EnemyController() {
    return SceneData::LoadAnimatorCached(kAnimatorFile);
}

FightZone::Difficulty ParseDifficulty(const json& value) {
    static const std::map<std::string, FightZone::Difficulty> Names = {
        {"Newbie", FightZone::Difficulty::Newbie}, {"Simple", FightZone::Difficulty::Simple},
        {"Difficult", FightZone::Difficulty::Difficult}, {"Strong", FightZone::Difficulty::Strong},
        {"Boss", FightZone::Difficulty::Boss},
    };
    auto it = Names.find(value.get<std::string>());
    if (it == Names.end()) throw std::runtime_error("fightZone: unknown difficulty \"" + value.get<std::string>() + "\"");
    return it->second;
}

// --- Enemy models ---------------------------------------------------------------------------

engine::FigureStyle Style(const json& type) {
    engine::FigureStyle style;
    style.skin = Layout::Color(type.at("skin"));
    style.shirt = Layout::Color(type.at("shirt"));
    style.trousers = Layout::Color(type.at("trousers"));
    style.shoes = Layout::Color(type.at("shoes"));
    style.accent = Layout::Color(type.at("accent"));
    return style;
}

// --- Fight panel ----------------------------------------------------------------------------

engine::GameObject* FindDescendant(engine::Transform& root, const std::string& name) {
    for (engine::Transform* child : root.Children()) {
        if (child->gameObject().name == name) return &child->gameObject();
        if (engine::GameObject* found = FindDescendant(*child, name)) return found;
    }
    return nullptr;
}

engine::SliderDirection Direction(const std::string& name) {
    static const std::map<std::string, engine::SliderDirection> Names = {
        {"leftToRight", engine::SliderDirection::LeftToRight}, {"rightToLeft", engine::SliderDirection::RightToLeft},
        {"bottomToTop", engine::SliderDirection::BottomToTop}, {"topToBottom", engine::SliderDirection::TopToBottom},
    };
    auto it = Names.find(name);
    if (it == Names.end()) throw std::runtime_error(std::string(kPanelFile) + ": unknown slider direction \"" + name + "\"");
    return it->second;
}

// The panel's sliders are displays: their look comes from the data, and the pointer cannot move them.
void StyleSliders(const json& entry, engine::GameObject& object) {
    if (entry.value("kind", "") == "slider") {
        engine::Slider& slider = *object.GetComponent<engine::Slider>();
        slider.interactable = false;
        if (entry.contains("direction")) slider.direction = Direction(entry["direction"].get<std::string>());
        if (entry.contains("fillColor")) slider.fillColor = Layout::Color(entry["fillColor"]);
        if (entry.contains("backgroundColor")) slider.backgroundColor = Layout::Color(entry["backgroundColor"]);
        slider.showHandle = entry.value("showHandle", slider.showHandle);
    }
    for (const json& child : entry.value("children", json::array()))
        if (child.contains("name")) StyleSliders(child, FindByPath(object, child["name"].get<std::string>()));
}

HP_bar& WireBar(engine::GameObject& panel, const std::string& path) {
    engine::GameObject& object = FindByPath(panel, path);
    HP_bar& bar = object.AddComponent<HP_bar>();
    object.AddComponent<FightHealsBarInfo>();
    bar.sliderHP = &FindComponent<engine::Slider>(object, "Slider");
    bar.nameText = &FindComponent<engine::Text>(object, "Caption");
    bar.healthText = &FindComponent<engine::Text>(object, "HealthText");
    bar.icon = &FindComponent<engine::Image>(object, "Icon");
    return bar;
}

DamageMultiplier& WireRamp(engine::GameObject& panel, const std::string& path) {
    engine::GameObject& object = FindByPath(panel, path);
    DamageMultiplier& ramp = object.AddComponent<DamageMultiplier>();
    ramp.slider = &FindComponent<engine::Slider>(object, "Slider");
    ramp.damageTextMin = &FindComponent<engine::Text>(object, "Min");
    ramp.damageTextHalf = &FindComponent<engine::Text>(object, "Half");
    ramp.damageTextMax = &FindComponent<engine::Text>(object, "Max");
    return ramp;
}

// --- Fight zones ----------------------------------------------------------------------------

engine::GameObject& Marker(const char* name, engine::Transform& parent, glm::vec3 localPosition) {
    engine::GameObject& object = engine::CreateGameObject(name, &parent);
    object.transform().SetLocalPosition(localPosition);
    return object;
}

// The zone faces along its forward axis: the fight point is its origin, the enemy stands two
// metres behind it, and the trigger covers the fight point and the ground in front of it.
engine::GameObject& BuildFightZone(const json& entry, engine::Transform* parent) {
    // The scene's own GameManager may still wait to wake in the scene's construction scope, so it
    // is looked up, not asked for: asking would make a stray instance.
    if (auto* gameManager = engine::FindObjectOfType<GameManager>(true)) FightSetup::AddEnemyVisuals(*gameManager);
    const json& templates = SceneData::LoadCached(kZoneFile);
    engine::ConstructionScope scope(engine::CurrentScene());

    engine::GameObject& object = engine::CreateGameObject(entry.value("name", "FightZone"), parent);
    Layout::Place(object, entry);

    Enemy& enemy = object.AddComponent<Enemy>();
    enemy.health = entry.at("health").get<std::int64_t>();
    enemy.damage = entry.at("damage").get<std::int32_t>();

    FightZone& zone = object.AddComponent<FightZone>();
    zone.nameEnemy = entry.at("nameEnemy").get<std::string>();
    zone.difficulty = ParseDifficulty(entry.at("difficulty"));
    zone.cupForFight = entry.at("cupForFight").get<std::int32_t>();
    const std::string enemyType = entry.at("enemy").get<std::string>();
    zone.indexVisual = FightSetup::EnemyIndex(enemyType);
    zone.timeBetweenAttacks = entry.value("timeBetweenAttacks", zone.timeBetweenAttacks);
    if (entry.contains("textColor")) zone.textColor = Layout::Color8(entry["textColor"]);
    if (entry.contains("defaultColor")) zone.defaultColor = Layout::Color8(entry["defaultColor"]);
    if (entry.contains("openColor")) zone.openColor = Layout::Color8(entry["openColor"]);

    zone._enter = &Marker("Enter", object.transform(), {0.0f, 0.0f, 0.0f}).transform();
    zone._exit = &Marker("Exit", object.transform(), {0.0f, 0.0f, 2.5f}).transform();

    engine::GameObject& trigger = Marker("Trigger", object.transform(), {0.0f, 1.0f, 0.4f});
    trigger.layer = Layers::Trigger;
    auto& volume = trigger.AddComponent<engine::BoxCollider>();
    volume.SetIsTrigger(true);
    volume.SetSize({2.6f, 2.0f, 2.6f});
    auto& triggerZone = trigger.AddComponent<FightTriggerZone>();
    triggerZone.OnEnter.Subscribe(&zone, &FightZone::MovePlayerToFightPoint);

    // The ring on the ground marks the fight point.
    engine::GameObject& ring = Marker("Ring", object.transform(), {0.0f, 0.02f, 0.0f});
    ring.transform().SetLocalScale({2.6f, 1.0f, 2.6f});
    auto& ringRenderer = ring.AddComponent<engine::MeshRenderer>(engine::PrimitiveMesh::Ring,
                                                                 glm::vec4(zone.defaultColor) / 255.0f);
    ringRenderer.castShadow = false;

    // The label over the enemy hides during a fight; the marker ring above it stays and turns
    // to the fight colour.
    const json& type = EnemyTypes().at(static_cast<std::size_t>(zone.indexVisual));
    const float labelHeight = type.value("labelHeight", 2.8f);
    engine::GameObject& marker = Layout::Build(templates.at("marker"), &object.transform());
    marker.transform().SetLocalPosition({0.0f, labelHeight + 0.95f, -2.0f});
    zone.circle = &FindComponent<engine::Image>(marker, "Circle");

    engine::GameObject& label = Layout::Build(templates.at("label"), &object.transform());
    label.transform().SetLocalPosition({0.0f, labelHeight, -2.0f});
    zone.canvasData = &label;
    zone.nameEnemyText = &FindComponent<engine::Text>(label, "Name");
    zone.cupForFightText = &FindComponent<engine::Text>(label, "Reward/Text");
    FindComponent<engine::Text>(label, "Health").text = "HP " + GameManager::SimplifyLongString(enemy.health);
    static constexpr const char* DifficultyLabels[FightZone::DifficultyCount] = {"Newbie", "Simple", "Difficult",
                                                                                  "Strong", "Boss"};
    for (std::size_t i = 0; i < FightZone::DifficultyCount; ++i)
        zone.difficultyText[i] = &FindComponent<engine::Text>(label, std::string("Difficulty/") + DifficultyLabels[i]);

    if (entry.contains("boss")) {
        BossRecord& record = object.AddComponent<BossRecord>();
        record.bossType = FightSetup::ParseBoss(entry["boss"], "fightZone");
        zone.OnWin.Subscribe(&record, &BossRecord::CompleteBoss);
    }
    return object;
}

}  // namespace

void RegisterFightLayoutBuilders() { Layout::Register("fightZone", BuildFightZone); }

namespace FightSetup {

FightPanel& BuildPanel(engine::Transform* hudRoot) {
    const json data = SceneData::Load(kPanelFile);
    engine::ConstructionScope scope(engine::CurrentScene());
    try {
        // Into the HUD's container when it has one, so the HUD's layout places the panel.
        engine::GameObject* panel = hudRoot ? FindDescendant(*hudRoot, data.value("name", "FightPanel")) : nullptr;
        if (panel) {
            Layout::BuildAll(data.value("children", json::array()), &panel->transform());
        } else {
            panel = &Layout::Build(data, hudRoot);
        }
        // Hidden before its components join, so none of them wakes up shown.
        panel->SetActive(false);
        for (const json& child : data.value("children", json::array()))
            if (child.contains("name")) StyleSliders(child, FindByPath(*panel, child["name"].get<std::string>()));

        FightPanel& holder = panel->AddComponent<FightPanel>();
        holder.playerHP_bar = &WireBar(*panel, "PlayerBar");
        holder.enemyHP_bar = &WireBar(*panel, "EnemyBar");
        holder.buttonEscape = &FindComponent<engine::Button>(*panel, "EscapeButton");
        holder.damageMultiplier = &WireRamp(*panel, "DamageRamp");
        holder.buttonAttack = &FindComponent<engine::Button>(*panel, "AttackButton");

        // The attack and escape buttons sit where the on-screen controls are.
        MobilePanelController& mobile = panel->AddComponent<MobilePanelController>();
        if (hudRoot)
            if (auto* controls = hudRoot->gameObject().GetComponentInChildren<VirtualButtonsContainer>(true))
                mobile.mobile = &controls->gameObject();
        return holder;
    } catch (const json::exception& e) {
        throw std::runtime_error(std::string(kPanelFile) + " is not valid: " + e.what());
    }
}

void AddEnemyVisuals(GameManager& gameManager) {
    if (!gameManager.enemyVisual.empty()) return;
    for (const json& type : EnemyTypes()) gameManager.enemyVisual.push_back(EnemyVisual(type));
}

BossType ParseBoss(const json& value, const char* kind) {
    static const std::map<std::string, BossType> Names = {
        {"First", BossType::First}, {"Second", BossType::Second}, {"Third", BossType::Third},
        {"Four", BossType::Four},   {"Fifth", BossType::Fifth},
    };
    auto it = Names.find(value.get<std::string>());
    if (it == Names.end())
        throw std::runtime_error(std::string(kind) + ": unknown boss \"" + value.get<std::string>() + "\"");
    return it->second;
}

int EnemyIndex(const std::string& typeName) {
    const json& types = EnemyTypes();
    for (std::size_t i = 0; i < types.size(); ++i)
        if (types[i].at("name").get<std::string>() == typeName) return static_cast<int>(i);
    throw std::runtime_error(std::string(kEnemiesFile) + ": no enemy type \"" + typeName + "\"");
}

engine::Prefab<engine::GameObject> EnemyVisual(const json& type) {
    return engine::Prefab<engine::GameObject>([type](engine::Transform* parent) -> engine::GameObject& {
        engine::GameObject& root = engine::CreateGameObject("Enemy" + type.at("name").get<std::string>(), parent);
        root.AddComponent<engine::Animator>(EnemyController());
        // Beside the animator: that is where the attack clip's hit event arrives.
        root.AddComponent<FightAnimationEvent>();
        // Posed from the animator's states: "Attack", "GetDamage", "Defeat" and "Victory" by name.
        auto& figure = root.AddComponent<engine::ProceduralFigure>();
        figure.style = Style(type);
        figure.height = type.at("height").get<float>();
        return root;
    });
}

}  // namespace FightSetup
