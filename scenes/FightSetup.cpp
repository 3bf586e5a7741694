#include "scenes/FightSetup.h"

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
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
#include "scenes/FieldTable.h"
#include "scenes/Layers.h"
#include "scenes/Layout.h"
#include "scenes/SceneData.h"
#include "scenes/Translations.h"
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
#include "src/player/Joystick.h"
#include "src/player/VirtualButtonsContainer.h"

namespace {

using nlohmann::json;

constexpr const char* kPanelFile = "ui/FightPanel.json";
constexpr const char* kZoneFile = "ui/FightZone.json";
const std::string kEnemyNames = "Enemies/";  // the table of enemy names, keyed by the English name
constexpr const char* kEnemiesFile = "fights/Enemies.json";
constexpr const char* kAnimatorFile = "animators/Enemy.json";

// --- Data files -----------------------------------------------------------------------------

const json& EnemyTypes() { return SceneData::LoadCached(kEnemiesFile).at("enemies"); }

std::shared_ptr<const engine::AnimatorController> EnemyController() {
    return SceneData::LoadAnimatorCached(kAnimatorFile);
}

const Data::EnumNames<FightZone::Difficulty>& DifficultyNames() {
    static const Data::EnumNames<FightZone::Difficulty> names = {
        {"Newbie", FightZone::Difficulty::Newbie}, {"Simple", FightZone::Difficulty::Simple},
        {"Difficult", FightZone::Difficulty::Difficult}, {"Strong", FightZone::Difficulty::Strong},
        {"Boss", FightZone::Difficulty::Boss},
    };
    return names;
}

// --- Enemy models ---------------------------------------------------------------------------

// One enemy type of the enemies file.
struct EnemyTypeDef {
    std::string name;
    float height = 1.8f;       // standing height of the figure (m)
    float labelHeight = 2.8f;  // centre of the zone's label above the model (m)
    engine::FigureStyle style;
};

EnemyTypeDef EnemyType(const json& type) {
    static const auto fields = FieldTable<EnemyTypeDef>()
                                   .Required("name", &EnemyTypeDef::name)
                                   .Required("height", &EnemyTypeDef::height)
                                   .Field("labelHeight", &EnemyTypeDef::labelHeight)
                                   .Include(FieldTable<engine::FigureStyle>()
                                                .Required("skin", &engine::FigureStyle::skin, Data::Color)
                                                .Required("shirt", &engine::FigureStyle::shirt, Data::Color)
                                                .Required("trousers", &engine::FigureStyle::trousers, Data::Color)
                                                .Required("shoes", &engine::FigureStyle::shoes, Data::Color)
                                                .Required("accent", &engine::FigureStyle::accent, Data::Color),
                                            &EnemyTypeDef::style);
    SceneData::FileScope file(kEnemiesFile);
    return fields.Read(type);
}

// --- Fight panel ----------------------------------------------------------------------------

engine::GameObject* FindDescendant(engine::Transform& root, const std::string& name) {
    for (engine::Transform* child : root.Children()) {
        if (child->gameObject().name == name) return &child->gameObject();
        if (engine::GameObject* found = FindDescendant(*child, name)) return found;
    }
    return nullptr;
}

// The panel's sliders are displays: the pointer cannot move them.
void LockSliders(engine::GameObject& panel) {
    for (engine::Slider* slider : panel.GetComponentsInChildren<engine::Slider>(true)) slider->interactable = false;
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

// One fight zone as its entry gives it.
struct ZoneDef {
    std::string name = "FightZone";
    Layout::Placement placement;
    std::int64_t health = 0;     // of the enemy
    std::int64_t expectedForce = 0;  // shown on the plate: the force that wins this fight at a human click rate
    std::int32_t damage = 0;     // of one enemy hit
    std::string nameEnemy;       // shown over the enemy
    FightZone::Difficulty difficulty = FightZone::Difficulty::Newbie;
    std::int32_t cupForFight = 0;
    std::string enemy;           // the enemy type's name in the enemies file
    std::optional<float> timeBetweenAttacks;  // (s)
    std::optional<glm::u8vec4> textColor, defaultColor, openColor;
    std::optional<BossType> boss;  // a boss zone records its win
};

const FieldTable<ZoneDef>& ZoneFields() {
    static const auto table = Layout::Fields<ZoneDef>()
                                  .Field("name", &ZoneDef::name)
                                  .Include(Layout::PlacementFields(), &ZoneDef::placement)
                                  .Required("health", &ZoneDef::health)
                                  .Required("damage", &ZoneDef::damage)
                                  .Required("expectedForce", &ZoneDef::expectedForce)
                                  .Required("nameEnemy", &ZoneDef::nameEnemy)
                                  .Required("difficulty", &ZoneDef::difficulty, Data::Enum(DifficultyNames()))
                                  .Required("cupForFight", &ZoneDef::cupForFight)
                                  .Required("enemy", &ZoneDef::enemy)
                                  .Field("timeBetweenAttacks", &ZoneDef::timeBetweenAttacks)
                                  .Field("textColor", &ZoneDef::textColor, Data::Color8)
                                  .Field("defaultColor", &ZoneDef::defaultColor, Data::Color8)
                                  .Field("openColor", &ZoneDef::openColor, Data::Color8)
                                  .Field("boss", &ZoneDef::boss, Data::Enum(FightSetup::BossNames()));
    return table;
}

// Where a zone's pieces sit (m, zone space); see the zone file's comment.
struct ZoneGeometry {
    glm::vec3 exit{0.0f, 0.0f, 2.5f};
    glm::vec3 trigger{0.0f, 1.0f, 0.4f};
    glm::vec3 triggerSize{2.6f, 2.0f, 2.6f};
    float ringHeight = 0.02f;
    float ringDiameter = 2.6f;
    float labelBack = 2.0f;
    float markerAbove = 0.95f;
};

// The zone file: the label and marker templates and the geometry.
struct ZoneFileDef {
    json label;
    json marker;
    ZoneGeometry geometry;
};

const ZoneFileDef& ZoneFile() {
    static const auto fields =
        FieldTable<ZoneFileDef>()
            .Required("label", &ZoneFileDef::label)
            .Required("marker", &ZoneFileDef::marker)
            .Nested("geometry", &ZoneFileDef::geometry,
                    FieldTable<ZoneGeometry>()
                        .Field("exit", &ZoneGeometry::exit)
                        .Field("trigger", &ZoneGeometry::trigger)
                        .Field("triggerSize", &ZoneGeometry::triggerSize)
                        .Field("ringHeight", &ZoneGeometry::ringHeight)
                        .Field("ringDiameter", &ZoneGeometry::ringDiameter)
                        .Field("labelBack", &ZoneGeometry::labelBack)
                        .Field("markerAbove", &ZoneGeometry::markerAbove));
    return SceneData::ReadCached(kZoneFile, fields);
}

// The zone faces along its forward axis: the fight point is its origin, the enemy stands behind
// it, and the trigger covers the fight point and the ground in front of it.
engine::GameObject& BuildFightZone(const json& entry, engine::Transform* parent) {
    const ZoneDef def = ZoneFields().Read(entry);
    int indexVisual = 0;
    try {
        indexVisual = FightSetup::EnemyIndex(def.enemy);
    } catch (const std::exception& e) {
        Data::Fail(Data::EntryName(entry), "enemy", e.what());
    }
    // The scene's own GameManager may still wait to wake in the scene's construction scope, so it
    // is looked up, not asked for: asking would make a stray instance.
    if (auto* gameManager = engine::FindObjectOfType<GameManager>(true)) FightSetup::AddEnemyVisuals(*gameManager);
    const ZoneFileDef& templates = ZoneFile();
    const ZoneGeometry& geometry = templates.geometry;
    engine::ConstructionScope scope(engine::CurrentScene());

    engine::GameObject& object = engine::CreateGameObject(def.name, parent);
    def.placement.Apply(object);

    Enemy& enemy = object.AddComponent<Enemy>();
    enemy.health = def.health;
    enemy.damage = def.damage;

    FightZone& zone = object.AddComponent<FightZone>();
    zone.nameEnemy = def.nameEnemy;
    zone.difficulty = def.difficulty;
    zone.cupForFight = def.cupForFight;
    zone.indexVisual = indexVisual;
    if (def.timeBetweenAttacks) zone.timeBetweenAttacks = *def.timeBetweenAttacks;
    if (def.textColor) zone.textColor = *def.textColor;
    if (def.defaultColor) zone.defaultColor = *def.defaultColor;
    if (def.openColor) zone.openColor = *def.openColor;

    zone._enter = &Marker("Enter", object.transform(), {0.0f, 0.0f, 0.0f}).transform();
    zone._exit = &Marker("Exit", object.transform(), geometry.exit).transform();

    engine::GameObject& trigger = Marker("Trigger", object.transform(), geometry.trigger);
    trigger.layer = Layers::Trigger;
    auto& volume = trigger.AddComponent<engine::BoxCollider>();
    volume.SetIsTrigger(true);
    volume.SetSize(geometry.triggerSize);
    auto& triggerZone = trigger.AddComponent<FightTriggerZone>();
    triggerZone.OnEnter.Subscribe(&zone, &FightZone::MovePlayerToFightPoint);

    // The ring on the ground marks the fight point.
    engine::GameObject& ring = Marker("Ring", object.transform(), {0.0f, geometry.ringHeight, 0.0f});
    ring.transform().SetLocalScale({geometry.ringDiameter, 1.0f, geometry.ringDiameter});
    auto& ringRenderer = ring.AddComponent<engine::MeshRenderer>(engine::PrimitiveMesh::Ring,
                                                                 glm::vec4(zone.defaultColor) / 255.0f);
    ringRenderer.castShadow = false;

    // The label over the enemy hides during a fight; the marker ring above it stays and turns
    // to the fight colour.
    const float labelHeight = EnemyType(EnemyTypes().at(static_cast<std::size_t>(zone.indexVisual))).labelHeight;
    SceneData::FileScope file(kZoneFile);
    engine::GameObject& marker = Layout::Build(templates.marker, &object.transform());
    marker.transform().SetLocalPosition({0.0f, labelHeight + geometry.markerAbove, -geometry.labelBack});
    zone.circle = &FindComponent<engine::Image>(marker, "Circle");

    engine::GameObject& label = Layout::Build(templates.label, &object.transform());
    label.transform().SetLocalPosition({0.0f, labelHeight, -geometry.labelBack});
    zone.canvasData = &label;
    zone.nameEnemyText = &FindComponent<engine::Text>(label, "Name");
    // The names are translated in a table keyed by the English name the world data gives.
    if (Translations::Has(kEnemyNames + zone.nameEnemy))
        Translations::Attach(FindByPath(label, "Name"), *zone.nameEnemyText, kEnemyNames + zone.nameEnemy);
    zone.cupForFightText = &FindComponent<engine::Text>(label, "Reward/Text");
    engine::Text& health = FindComponent<engine::Text>(label, "Health");
    const std::string healthValue = GameManager::SimplifyLongString(enemy.health);
    health.text = "HP " + healthValue;
    Translations::Attach(health.gameObject(), health, Translations::Format("FightZone/Health", healthValue));
    engine::Text& force = FindComponent<engine::Text>(label, "Force");
    const std::string forceValue = GameManager::SimplifyLongString(def.expectedForce);
    force.text = "FORCE " + forceValue;
    Translations::Attach(force.gameObject(), force, Translations::Format("FightZone/Force", forceValue));
    for (std::size_t i = 0; i < FightZone::DifficultyCount; ++i)
        zone.difficultyText[i] = &FindComponent<engine::Text>(label, "Difficulty/" + DifficultyNames()[i].first);

    if (def.boss) {
        BossRecord& record = object.AddComponent<BossRecord>();
        record.bossType = *def.boss;
        zone.OnWin.Subscribe(&record, &BossRecord::CompleteBoss);
    }
    return object;
}

}  // namespace

void RegisterFightLayoutBuilders() { Layout::Register("fightZone", BuildFightZone); }

namespace FightSetup {

const Data::EnumNames<BossType>& BossNames() {
    static const Data::EnumNames<BossType> names = {
        {"First", BossType::First}, {"Second", BossType::Second}, {"Third", BossType::Third},
        {"Four", BossType::Four},   {"Fifth", BossType::Fifth},
    };
    return names;
}


// The panel file is a "panel" entry: built alone without a HUD, or its children built into the
// HUD's container of that name (then the container's own keys place it).
struct PanelFileDef {
    std::string name = "FightPanel";
    const json* children = nullptr;  // in the file's document
};

const FieldTable<PanelFileDef>& PanelFileFields() {
    static const auto table = Layout::Fields<PanelFileDef>()
                                  .Field("name", &PanelFileDef::name)
                                  .Field("children", &PanelFileDef::children, Data::ListIn)
                                  .Known("stretch")
                                  .Known("active");
    return table;
}

FightPanel& BuildPanel(engine::Transform* hudRoot) {
    const json data = SceneData::Load(kPanelFile);
    SceneData::FileScope file(kPanelFile);
    engine::ConstructionScope scope(engine::CurrentScene());
    try {
        // Into the HUD's container when it has one, so the HUD's layout places the panel.
        const PanelFileDef def = PanelFileFields().Read(data);
        engine::GameObject* panel = hudRoot ? FindDescendant(*hudRoot, def.name) : nullptr;
        if (panel) {
            Layout::BuildAll(def.children, &panel->transform());
        } else {
            panel = &Layout::Build(data, hudRoot);
        }
        // Hidden before its components join, so none of them wakes up shown.
        panel->SetActive(false);
        LockSliders(*panel);

        FightPanel& holder = panel->AddComponent<FightPanel>();
        holder.playerHP_bar = &WireBar(*panel, "PlayerBar");
        holder.enemyHP_bar = &WireBar(*panel, "EnemyBar");
        holder.buttonEscape = &FindComponent<engine::Button>(*panel, "EscapeButton");
        holder.damageMultiplier = &WireRamp(*panel, "DamageRamp");
        holder.buttonAttack = &FindComponent<engine::Button>(*panel, "AttackButton");

        // The attack and escape buttons sit where the on-screen controls are.
        MobilePanelController& mobile = panel->AddComponent<MobilePanelController>();
        if (hudRoot)
            if (auto* controls = hudRoot->gameObject().GetComponentInChildren<VirtualButtonsContainer>(true)) {
                mobile.mobile = &controls->gameObject();
                // Hidden under a finger, the stick would never hear it lift and would walk on after the fight.
                if (Joystick* stick = controls->joystick.Get())
                    mobile.OnDeactivateMobile.Subscribe(stick, &Joystick::ResetJoystick);
            }
        return holder;
    } catch (const json::exception& e) {
        throw std::runtime_error(std::string(kPanelFile) + " is not valid: " + e.what());
    }
}

void AddEnemyVisuals(GameManager& gameManager) {
    if (!gameManager.enemyVisual.empty()) return;
    for (const json& type : EnemyTypes()) gameManager.enemyVisual.push_back(EnemyVisual(type));
}

int EnemyIndex(const std::string& typeName) {
    const json& types = EnemyTypes();
    for (std::size_t i = 0; i < types.size(); ++i)
        if (EnemyType(types[i]).name == typeName) return static_cast<int>(i);
    throw std::runtime_error(std::string(kEnemiesFile) + ": no enemy type \"" + typeName + "\"");
}

engine::Prefab<engine::GameObject> EnemyVisual(const json& entry) {
    const EnemyTypeDef type = EnemyType(entry);
    return engine::Prefab<engine::GameObject>([type](engine::Transform* parent) -> engine::GameObject& {
        engine::GameObject& root = engine::CreateGameObject("Enemy" + type.name, parent);
        root.AddComponent<engine::Animator>(EnemyController());
        // Beside the animator: that is where the attack clip's hit event arrives.
        root.AddComponent<FightAnimationEvent>();
        // Posed from the animator's states: "Attack", "GetDamage", "Defeat" and "Victory" by name.
        auto& figure = root.AddComponent<engine::ProceduralFigure>();
        figure.style = type.style;
        figure.height = type.height;
        return root;
    });
}

}  // namespace FightSetup
