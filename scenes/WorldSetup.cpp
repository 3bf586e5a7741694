/*
 * Assembles the game's worlds from JSON: a root object with its World and sky components, a hidden
 * welcome panel, then the objects of the world's layout. Build walks the world list in order,
 * while portals arrive through the layout registry, which hands matching entries to BuildPortal or
 * BuildFinalPortal. Both read the entry into a PortalDef and pass it to BuildGate, which adds the
 * parts the two kinds share. Field tables are built once and the file data is held by const
 * reference, so changes for one object go into copies. Registration has to come before Build
 * wherever a world's layout contains portals.
 */
#include "scenes/WorldSetup.h"

#include <map>
#include <stdexcept>
#include <string>

#include <glm/gtc/type_precision.hpp>
#include <nlohmann/json.hpp>

#include "engine/Core/SceneApi.h"
#include "engine/Navigation/NavMeshSurface.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Render/MeshRenderer.h"
#include "engine/UI/Button.h"
#include "engine/UI/Text.h"
#include "scenes/FightSetup.h"
#include "scenes/Layers.h"
#include "scenes/Layout.h"
#include "scenes/SceneData.h"
#include "scenes/Translations.h"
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
// Looked up from the label object itself, not from a panel, hence no "Window/" in front.
constexpr const char* LockLabel = "Lock";
constexpr const char* NewGameButton = "Window/NewGameButton";
// Same path as WelcomeClose, but resolved under the new-game panel, so either layout can change
// without the other.
constexpr const char* NewGameClose = "Window/CloseButton";

// One portal of either kind, with every part that both share.
struct PortalDef {
    std::string name;
    Layout::Placement placement;
    // Stays 0 for a final portal, whose field table has no "indexWorld"; BuildPortal adds that
    // field to its own table.
    std::int32_t indexWorld = 0;  // portals only
    BossType boss = BossType::First;
    glm::u8vec4 defaultColor{255, 255, 255, 200};
    glm::u8vec4 closeColor{235, 70, 60, 230};
    glm::u8vec4 openColor{90, 225, 110, 230};
    // Kept as JSON because BuildGate puts it back into a layout entry instead of assigning it to a
    // component.
    json gateColor = json::array({115, 180, 255, 220});
};

// Returned by value, so each builder keeps its own table and BuildPortal can extend its copy
// without changing what a final portal accepts.
FieldTable<PortalDef> PortalFields() {
    return Layout::Fields<PortalDef>()
        .Field("name", &PortalDef::name)
        .Include(Layout::PlacementFields(), &PortalDef::placement)
        .Field("boss", &PortalDef::boss, Data::Enum(FightSetup::BossNames()))
        .Nested("colors", FieldTable<PortalDef>()
                              .Field("default", &PortalDef::defaultColor, Data::Color8)
                              .Field("close", &PortalDef::closeColor, Data::Color8)
                              .Field("open", &PortalDef::openColor, Data::Color8))
        .Field("gateColor", &PortalDef::gateColor, [](const json& value) {
            Data::Color(value);  // refused unless it reads as a colour
            return value;
        });
}

// The parts every portal is built of, from data/ui/Portal.json.
struct PortalTemplates {
    // Left unparsed: Layout interprets these when a portal is built. `arch` must be a list because
    // it goes to BuildAll; the other three are single entries for Layout::Build.
    json arch, gate, label, newGamePanel;
    // Used as the ring's x and z scale, so 3.6 gives a local scale of (3.6, 1, 3.6).
    float ringDiameter = 3.6f;        // (m)
    glm::vec3 triggerPosition{0.0f};  // (m)
    glm::vec3 triggerSize{3.0f, 2.4f, 1.6f};  // (m)
};

// The result is shared by all portals and must not be altered; BuildGate copies the gate entry
// before colouring it.
const PortalTemplates& Templates() {
    static const auto fields = FieldTable<PortalTemplates>()
                                   .Required("arch", &PortalTemplates::arch, Data::List)
                                   .Required("gate", &PortalTemplates::gate)
                                   .Required("label", &PortalTemplates::label)
                                   .Required("newGamePanel", &PortalTemplates::newGamePanel)
                                   .Field("ringDiameter", &PortalTemplates::ringDiameter)
                                   .Nested("trigger", FieldTable<PortalTemplates>()
                                                          .Field("position", &PortalTemplates::triggerPosition)
                                                          .Field("size", &PortalTemplates::triggerSize));
    return SceneData::ReadCached(WorldSetup::PortalFile, fields);
}

// Gate is Portal or FinalPortal. It must derive from PortalGate and offer TryTraining, since the
// trigger is wired to both. `lockText` is a translation reference, not the text to show. The parts
// are children of the placed object, so their positions are relative to the portal.
template <class Gate>
Gate& BuildGate(const PortalDef& def, engine::Transform* parent, const char* lockText) {
    const PortalTemplates& templates = Templates();
    engine::GameObject& object = engine::CreateGameObject(def.name, parent);
    def.placement.Apply(object);
    const SceneData::FileScope file(WorldSetup::PortalFile);
    Layout::BuildAll(templates.arch, &object.transform());
    // A copy, because writing the colour into the shared template would carry it over to the next
    // portal.
    json gate = templates.gate;
    gate["color"] = def.gateColor;
    Layout::Build(gate, &object.transform());

    // Added before the ring, label and trigger, which are linked to this component as they are
    // made.
    Gate& portal = object.AddComponent<Gate>();
    portal.needToOpenWorld = def.boss;
    portal.defaultColor = def.defaultColor;
    portal.closeColor = def.closeColor;
    portal.openColor = def.openColor;

    engine::GameObject& ring = engine::CreateGameObject("Ring", &object.transform());
    // Lies 0.02 above the portal's origin and 1.2 along its local z axis.
    ring.transform().SetLocalPosition({0.0f, 0.02f, 1.2f});
    ring.transform().SetLocalScale({templates.ringDiameter, 1.0f, templates.ringDiameter});
    auto& ringRenderer = ring.AddComponent<engine::MeshRenderer>(engine::PrimitiveMesh::Ring);
    ringRenderer.castShadow = false;
    // Gives the gate its ring renderer; without this link it has no ring to recolour.
    portal.circle = &ringRenderer;

    engine::GameObject& label = Layout::Build(templates.label, &object.transform());
    portal.label = &FindComponent<engine::Text>(label, LockLabel);
    Translations::Attach(portal.label->gameObject(), *portal.label, lockText);

    // The hooks' bindings: an attempt on entry, the rest colour on leaving; leaving also takes
    // the "locked" hint off the HUD.
    engine::GameObject& trigger = engine::CreateGameObject("Trigger", &object.transform());
    trigger.layer = Layers::Trigger;
    trigger.transform().SetLocalPosition(templates.triggerPosition);
    auto& box = trigger.AddComponent<engine::BoxCollider>();
    box.SetIsTrigger(true);
    box.SetSize(templates.triggerSize);
    auto& zone = trigger.AddComponent<PortalZoneTrigger>();
    zone.OnEnter.Subscribe(&portal, &Gate::TryTraining);
    // The cast makes the object pointer and the member function name the same class, PortalGate,
    // whichever gate type is being built.
    zone.OnExit.Subscribe(static_cast<PortalGate*>(&portal), &PortalGate::ReturnDefaultColor);
    zone.OnExit.Subscribe([] {
        // The HUD is looked up when the player leaves, not captured while building, so the order
        // in which HUD and portals are created doesn't matter and a missing HUD is skipped.
        if (const auto& hud = GameManager::Instance().hud; hud && hud->closeAnimText) hud->closeAnimText->SetActive(false);
    });
    return portal;
}

engine::GameObject& BuildFinalPortal(const json& entry, engine::Transform* parent) {
    static const auto fields = PortalFields();
    PortalDef def;
    // Set before reading, so it serves as the default and a "name" in the entry replaces it.
    def.name = "FinalPortal";
    fields.ReadInto(entry, def);
    // Covers the whole assembly, including the panel and button links that are set after BuildGate
    // has returned.
    engine::ConstructionScope scope(engine::CurrentScene());
    FinalPortal& portal = BuildGate<FinalPortal>(def, parent, "Portal/FinalLocked");
    // The file scope inside BuildGate ended with that call, so the panel, which comes from the
    // same file, gets its own.
    const SceneData::FileScope file(WorldSetup::PortalFile);
    engine::GameObject& panel = Layout::Build(Templates().newGamePanel, &portal.gameObject().transform());
    // Hidden before the buttons are looked up; the lookups below therefore have to work on an
    // inactive panel.
    panel.SetActive(false);
    portal.newGamePanel = &panel;
    portal.newGameButton = &FindComponent<engine::Button>(panel, NewGameButton);
    portal.closeButton = &FindComponent<engine::Button>(panel, NewGameClose);
    return portal.gameObject();
}

struct WelcomeDef {
    json panel;
};

// Builds the same panel layout for each world; only the translation references differ. For index 2
// they are "Worlds/Title2" and "Worlds/Text2", so a world added to the list needs its own pair of
// texts.
engine::GameObject& BuildWelcomePanel(std::size_t index, engine::Transform& worldRoot, World& world) {
    static const auto fields = FieldTable<WelcomeDef>().Required("panel", &WelcomeDef::panel);
    const WelcomeDef& def = SceneData::ReadCached(WorldSetup::WelcomeFile, fields);
    const SceneData::FileScope file(WorldSetup::WelcomeFile);
    engine::GameObject& panel = Layout::Build(def.panel, &worldRoot);
    panel.SetActive(false);
    // Takes the text's object and its Text component from the same path, so the path must lead to
    // an object that has one.
    const auto translate = [&panel](const char* path, const std::string& reference) {
        Translations::Attach(FindByPath(panel, path), FindComponent<engine::Text>(panel, path), reference);
    };
    translate(WelcomeTitle, "Worlds/Title" + std::to_string(index));
    translate(WelcomeText, "Worlds/Text" + std::to_string(index));
    // The button refers to this World, which sits on the root the panel is built under.
    FindComponent<engine::Button>(panel, WelcomeClose).onClick.Subscribe(&world, &World::ClosePanelWorld);
    return panel;
}

// One world of the world list: its sky.
struct WorldLook {
    // Sky and fog share one default colour, so a world that sets neither fades into its own
    // background.
    glm::vec4 sky{0.59f, 0.78f, 0.94f, 1.0f};
    glm::vec3 fog{0.59f, 0.78f, 0.94f};
    glm::vec3 ambient{0.42f, 0.45f, 0.52f};
};

struct WorldsDef {
    std::vector<WorldLook> worlds;
};

const WorldsDef& Worlds() {
    // Static so that the capture-free lambda below can use it, and declared first because that
    // lambda depends on it.
    static const auto look = FieldTable<WorldLook>()
                                 .Field("sky", &WorldLook::sky, Data::Color)
                                 .Field("fog", &WorldLook::fog, Data::Rgb)
                                 .Field("ambient", &WorldLook::ambient, Data::Rgb);
    static const auto fields = FieldTable<WorldsDef>().Required("worlds", &WorldsDef::worlds, [](const json& list) {
        // Iterating a JSON object would walk its values and accept them as worlds, so anything but
        // a list is refused. An empty list passes and yields no worlds.
        if (!list.is_array()) throw std::invalid_argument("expected a list, found " + Data::KindOf(list));
        std::vector<WorldLook> looks;
        for (const json& entry : list) looks.push_back(look.Read(entry));
        return looks;
    });
    return SceneData::ReadCached(WorldSetup::WorldsFile, fields);
}

void AddSky(engine::GameObject& root, const WorldLook& look) {
    auto& sky = root.AddComponent<WorldSky>();
    sky.background = look.sky;
    sky.fog = look.fog;
    sky.ambient = look.ambient;
}

}  // namespace

void RegisterPortalLayoutBuilders() {
    Layout::Register("portal", WorldSetup::BuildPortal);
    Layout::Register("finalPortal", BuildFinalPortal);
}

namespace WorldSetup {

engine::GameObject& BuildPortal(const json& entry, engine::Transform* parent) {
    // The shared portal fields plus "indexWorld", which belongs to this kind alone.
    static const auto fields = PortalFields().Field("indexWorld", &PortalDef::indexWorld);
    PortalDef def;
    def.name = "Portal";
    fields.ReadInto(entry, def);
    engine::ConstructionScope scope(engine::CurrentScene());
    Portal& portal = BuildGate<Portal>(def, parent, "Portal/Locked");
    // Set while the construction scope is still open, like the fields BuildGate fills in.
    portal.indexWorld = def.indexWorld;
    return portal.gameObject();
}

void Build(GameManager& gameManager) {
    const std::vector<WorldLook>& looks = Worlds().worlds;
    // Emptied first so that a repeated Build starts again at slot 0 and list positions keep
    // matching World::index.
    gameManager.world.clear();
    for (std::size_t index = 0; index < looks.size(); ++index) {
        const WorldLook& look = looks[index];
        engine::GameObject& root = engine::CreateGameObject("World" + std::to_string(index));
        // Hidden before its content is built, so nothing of a hidden world wakes up.
        root.SetActive(index == 0);
        // Must exist before the welcome panel, whose close button subscribes to it.
        World& world = root.AddComponent<World>();
        world.index = static_cast<std::int32_t>(index);
        AddSky(root, look);
        world.panelWorld = &BuildWelcomePanel(index, root.transform(), world);
        Layout::BuildAll(SceneData::LoadWorldObjects(static_cast<int>(index)), &root.transform());
        // Bots walk on what stands still: the ground and the static blocks.
        root.AddComponent<engine::NavMeshSurface>().layerMask =
            Layers::Mask(Layers::Default) | Layers::Mask(Layers::Ground);
        // One entry per pass, so gameManager.world[2] is the World whose index is 2.
        gameManager.world.emplace_back(&world);
    }
}

}  // namespace WorldSetup
