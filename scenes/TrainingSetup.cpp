/*
 * Turns training data into live scene objects along two paths: a layout entry of the registered
 * kind becomes a machine, and the panel file becomes the HUD's training controls. For a machine,
 * the entry is read into a plain definition, the named model is looked up in the shared template
 * file, and then the object tree is built and its components are wired together. The zone comes
 * last, because its enter and exit hooks are bound to the finished machine component. Pieces find
 * each other by object path, so the paths in the code and the names in the layout files must
 * change together.
 */
#include "scenes/TrainingSetup.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/type_precision.hpp>

#include "engine/Animation/Animator.h"
#include "engine/Animation/AnimatorControllerLoader.h"
#include "engine/Core/SceneApi.h"
#include "engine/Effects/DamageNumbers.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Render/MeshRenderer.h"
#include "engine/UI/Button.h"
#include "engine/UI/Text.h"
#include "scenes/FieldTable.h"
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
// From here down the paths are resolved under the panel's controls; the two above are resolved
// under a machine's label.
constexpr const char* AutoClickButton = "AutoClick/Button";
constexpr const char* BoosterButton = "Booster/Button";
constexpr const char* ForceFactorText = "Booster/ForceFactorText";
constexpr const char* CooldownDisplay = "Booster/Cooldown";
constexpr const char* CooldownTime = "Booster/Cooldown/Time";
constexpr const char* BoostCaption = "Booster/Cooldown/BoostCaption";
constexpr const char* CooldownCaption = "Booster/Cooldown/CooldownCaption";

// --- Data files -----------------------------------------------------------------------------

std::shared_ptr<const engine::AnimatorController> MachineController() {
    return SceneData::LoadAnimatorCached(AnimatorFile);
}

// --- Machines -------------------------------------------------------------------------------

// One machine as its entry gives it; every field has a default.
struct MachineDef {
    std::string name = "TrainingMachine";
    Layout::Placement placement;
    // 64 bits wide, unlike the gain per click below.
    std::int64_t openTrainingCount = 0;
    std::int32_t trainingProfitPerClick = 1;
    bool canTraining = false;
    std::string model = "bag";  // a key of the file's "models"
    glm::vec4 color{0.80f, 0.22f, 0.18f, 1.0f};
    // The three ring colours hold 0..255 per channel, while the model colour above holds 0..1;
    // BuildRing converts where the renderer needs fractions.
    glm::u8vec4 defaultColor{255, 255, 255, 140};
    glm::u8vec4 closeColor{235, 70, 60, 220};
    glm::u8vec4 openColor{90, 225, 110, 220};
    float ringDiameter = 3.4f;             // (m)
    glm::vec3 zoneSize{4.0f, 2.5f, 4.0f};  // (m)
    float labelHeight = 3.6f;              // (m)
    bool closeOnExit = true;
};

// The table is built on the first call and reused for later machines. A key missing from the entry
// leaves the member's initial value in place, so the defaults live in MachineDef alone. The nested
// "colors" keys write into the same MachineDef, not into an object of their own.
const FieldTable<MachineDef>& MachineFields() {
    static const auto table =
        Layout::Fields<MachineDef>()
            .Field("name", &MachineDef::name)
            .Include(Layout::PlacementFields(), &MachineDef::placement)
            .Field("openTrainingCount", &MachineDef::openTrainingCount)
            .Field("trainingProfitPerClick", &MachineDef::trainingProfitPerClick)
            .Field("canTraining", &MachineDef::canTraining)
            .Field("model", &MachineDef::model)
            .Field("color", &MachineDef::color, Data::Color)
            .Nested("colors", FieldTable<MachineDef>()
                                  .Field("default", &MachineDef::defaultColor, Data::Color8)
                                  .Field("close", &MachineDef::closeColor, Data::Color8)
                                  .Field("open", &MachineDef::openColor, Data::Color8))
            .Field("ringDiameter", &MachineDef::ringDiameter)
            .Field("zoneSize", &MachineDef::zoneSize)
            .Field("labelHeight", &MachineDef::labelHeight)
            .Field("closeOnExit", &MachineDef::closeOnExit);
    return table;
}

// A box the player bumps into, in machine space.
struct SolidDef {
    // The file must give both values, so these defaults do not stand in for a missing key.
    glm::vec3 center{0.0f};  // (m)
    glm::vec3 size{1.0f};    // (m)
};

// One machine model of the file's "models": primitives under the machine's Model object.
struct ModelDef {
    nlohmann::json parts = nlohmann::json::array();  // layout entries
    // Resolved from the machine's Model object, and required: the swing needs a part to turn.
    std::string pivot;                               // path of the part the swing turns
    // Optional; when empty, the parts keep the colours from their layout entries.
    std::string tinted;                              // path of the part in the machine's colour
    std::vector<SolidDef> solids;                    // together they cover every part that sticks out
};

// Where the machine's own pieces sit (m, machine space).
struct GeometryDef {
    float ringHeight = 0.02f;
    // Height of the zone's object, not of the zone's box; BuildZone shifts the box to make up for
    // it.
    float zoneHeight = 1.2f;
    glm::vec3 numbersPoint{0.0f, 1.6f, 0.7f};
};

// The machine template file: the label, the geometry and the models by name.
struct MachineFileDef {
    nlohmann::json label;
    GeometryDef geometry;
    // Ordered by name, so the list of known models in an error message is alphabetical.
    std::map<std::string, ModelDef> models;
};

// The field tables are declared from the inside out, since each one is handed to the next: solids
// to models, models and geometry to the file. They are static, so they are set up once. The result
// is a reference to the cached definition, and BuildMachine keeps a pointer into it while it
// builds.
const MachineFileDef& Templates() {
    static const auto solidFields =
        FieldTable<SolidDef>().Required("center", &SolidDef::center).Required("size", &SolidDef::size);
    // "solids" is marked as required after its list is declared, so a model that leaves it out is
    // refused rather than built without collision.
    static const auto modelFields = FieldTable<ModelDef>()
                                        .Required("parts", &ModelDef::parts, Data::List)
                                        .Required("pivot", &ModelDef::pivot)
                                        .Field("tinted", &ModelDef::tinted)
                                        .List("solids", &ModelDef::solids, solidFields)
                                        .Require("solids");
    static const auto geometryFields = FieldTable<GeometryDef>()
                                           .Field("ringHeight", &GeometryDef::ringHeight)
                                           .Field("zoneHeight", &GeometryDef::zoneHeight)
                                           .Field("numbersPoint", &GeometryDef::numbersPoint);
    static const auto fields = FieldTable<MachineFileDef>()
                                   .Required("label", &MachineFileDef::label)
                                   .Nested("geometry", &MachineFileDef::geometry, geometryFields)
                                   .Map("models", &MachineFileDef::models, modelFields)
                                   .Require("models");
    return SceneData::ReadCached(MachineFile, fields);
}

// Returns a reference into the cached map. The exception knows neither the entry nor its key;
// BuildMachine catches it and adds both.
const ModelDef& Model(const std::string& name) {
    const auto& models = Templates().models;
    const auto it = models.find(name);
    if (it != models.end()) return it->second;
    std::string known;
    // The first name gets an opening quote, later ones a comma before it: with the models bag and
    // dummy the text becomes "bag", "dummy".
    for (const auto& pair : models) known += (known.empty() ? "\"" : ", \"") + pair.first + "\"";
    throw std::invalid_argument("unknown model \"" + name + "\" (one of " + known + ")");
}

// The model's parts under `model`; returns the pivot the machine swings about.
engine::Transform& BuildModel(engine::GameObject& model, const ModelDef& def, glm::vec4 color) {
    {
        // The block ends the file scope once the parts are built. The lookups below must follow
        // it, since they search among the parts just created.
        SceneData::FileScope file(MachineFile);
        Layout::BuildAll(def.parts, &model.transform());
    }
    if (!def.tinted.empty()) FindComponent<engine::MeshRenderer>(model, def.tinted).material.color = color;
    return FindByPath(model, def.pivot).transform();
}

// The boxes the player bumps into, so the player trains from the zone around the machine and
// never walks into a part of it.
void BuildSolids(engine::GameObject& root, const ModelDef& model) {
    // One object carries a collider per solid. It gets no offset of its own, so the centres from
    // the file count from the machine's origin.
    engine::GameObject& solid = engine::CreateGameObject("Solid", &root.transform());
    solid.layer = Layers::Ground;
    for (const SolidDef& def : model.solids) {
        auto& box = solid.AddComponent<engine::BoxCollider>();
        box.SetCenter(def.center);
        box.SetSize(def.size);
    }
}

// Returns the renderer because the machine component recolours the ring later through it.
engine::MeshRenderer& BuildRing(engine::GameObject& root, const MachineDef& def) {
    engine::GameObject& ring = engine::CreateGameObject("Ring", &root.transform());
    ring.transform().SetLocalPosition({0.0f, Templates().geometry.ringHeight, 0.0f});
    // The diameter goes straight into the x and z scale, so 3.4 makes the ring 3.4 times as wide
    // as the mesh itself; y stays 1 because the ring is flat.
    ring.transform().SetLocalScale({def.ringDiameter, 1.0f, def.ringDiameter});
    // Channels go from 0..255 to 0..1: the default alpha of 140 becomes about 0.55.
    auto& renderer = ring.AddComponent<engine::MeshRenderer>(engine::PrimitiveMesh::Ring,
                                                             glm::vec4(def.defaultColor) / 255.0f);
    renderer.castShadow = false;
    return renderer;
}

// The box is a trigger on its own layer, separate from the solid boxes: the player walks into it
// and stands there to train.
TrainingZoneTrigger& BuildZone(engine::GameObject& root, const MachineDef& def) {
    engine::GameObject& zone = engine::CreateGameObject("Zone", &root.transform());
    zone.layer = Layers::Trigger;
    // The player faces the zone's object: its centre is the machine's, at chest height.
    const float height = Templates().geometry.zoneHeight;
    zone.transform().SetLocalPosition({0.0f, height, 0.0f});
    auto& volume = zone.AddComponent<engine::BoxCollider>();
    volume.SetIsTrigger(true);
    volume.SetSize(def.zoneSize);
    // Lowers the box from the raised object so that its bottom rests at the machine's origin. With
    // a size of 2.5 and a height of 1.2 the offset is 1.25 - 1.2 = 0.05, so the centre lies at
    // 1.25 and the box spans 0 to 2.5.
    volume.SetCenter({0.0f, def.zoneSize.y * 0.5f - height, 0.0f});
    return zone.AddComponent<TrainingZoneTrigger>();
}

// The scene's bindings between the zone and its machine.
void BindZone(TrainingZoneTrigger& zone, TrainingImpactForce& machine, const MachineDef& def) {
    zone.OnEnter.Subscribe(&machine, &TrainingImpactForce::TryTraining);
    zone.OnExit.Subscribe(&machine, &TrainingImpactForce::ReturnDefaultColor);
    // Without closeOnExit the machine keeps its canTraining value when the player leaves; the ring
    // colour is still reset by the hook above.
    if (!def.closeOnExit) return;
    // Training happens at the machine: walking away closes it and takes its hint down.
    engine::Ref<TrainingImpactForce> target = &machine;
    // The hook holds a Ref and tests it on each call, so it does not depend on the machine still
    // existing when the player leaves.
    zone.OnExit.Subscribe([target] {
        if (target) target->canTraining = false;
        // The HUD is looked up at exit time, not while building, so machines can be built before
        // it exists. A missing HUD or hint is skipped.
        if (HUD* hud = GameManager::Instance().hud.Get()) {
            if (hud->clickAnimText) hud->clickAnimText->SetActive(false);
            if (hud->closeAnimText) hud->closeAnimText->SetActive(false);
        }
    });
}

}  // namespace

engine::GameObject& BuildMachine(const json& entry, engine::Transform* parent) {
    const MachineDef def = MachineFields().Read(entry);
    const ModelDef* modelDef = nullptr;
    // The model is resolved before any object is created, so an unknown name leaves no half-built
    // machine in the scene. Fail leaves by an exception, which is why modelDef can be dereferenced
    // below.
    try {
        modelDef = &Model(def.model);
    } catch (const std::invalid_argument& e) {
        Data::Fail(Data::EntryName(entry), "model", e.what());
    }
    engine::GameObject& root = engine::CreateGameObject(def.name, parent);
    def.placement.Apply(root);

    engine::GameObject& model = engine::CreateGameObject("Model", &root.transform());
    // The pivot is kept because the swing turns this one part, not the whole model.
    engine::Transform& pivot = BuildModel(model, *modelDef, def.color);
    BuildSolids(root, *modelDef);

    // One animator serves both the swing and the training component below.
    auto& animator = root.AddComponent<engine::Animator>(MachineController());
    auto& swing = root.AddComponent<TrainingMachineSwing>();
    swing.animator = &animator;
    swing.part = &pivot;

    // The lambda confines the file scope to building the label, yet still lets the result bind to
    // a reference.
    engine::GameObject& label = [&]() -> engine::GameObject& {
        SceneData::FileScope file(MachineFile);
        return Layout::Build(Templates().label, &root.transform());
    }();
    // Set after the build, so the entry's labelHeight wins over a position in the shared label
    // template.
    label.transform().SetLocalPosition({0.0f, def.labelHeight, 0.0f});

    // An empty marker for where the numbers appear; the component that shows them sits on a
    // separate object.
    engine::GameObject& numberPoint = engine::CreateGameObject("DamageTextPoint", &root.transform());
    numberPoint.transform().SetLocalPosition(Templates().geometry.numbersPoint);
    auto& numbers = engine::CreateGameObject("DamageNumbers", &root.transform()).AddComponent<engine::DamageNumbers>();
    numbers.settings.prewarm = 6;

    auto& machine = root.AddComponent<TrainingImpactForce>();
    machine.trainingProfitPerClick = def.trainingProfitPerClick;
    // The lookup yields a reference, so the label template must contain this text and the one for
    // the needed force.
    machine.trainingProfitPerClickText = &FindComponent<engine::Text>(label, GainText);
    machine.openTrainingCount = def.openTrainingCount;
    machine.openTrainingCountText = &FindComponent<engine::Text>(label, NeededText);
    // The ring is created already wearing the default colour; the three colours below are handed
    // over for later changes.
    machine.circle = &BuildRing(root, def);
    machine.defaultColor = def.defaultColor;
    machine.closeColor = def.closeColor;
    machine.openColor = def.openColor;
    machine.numberTemplate = &numbers;
    machine.damageTextParent = &numberPoint.transform();
    machine.animator = &animator;
    machine.canTraining = def.canTraining;

    // Binding needs both ends, so the zone is created once the machine's fields are filled.
    BindZone(BuildZone(root, def), machine, def);
    return root;
}

// The training panel file: its layout and the tuning of the auto-click and the booster.
struct PanelDef {
    json layout;
    std::string activePicture = "check";  // the auto-click button while on
    std::string passivePicture = "hand";  // and while off
    int duration = 30;                    // of a boost (s)
    int cooldown = 60;                    // after a boost (s)
};

// Builds the controls inside the panel and the components that drive them on a separate object.
// With a null panel, the controls and the holder are both created without a parent.
ForceBooster& BuildPanel(engine::Transform* trainingPanel) {
    static const auto fields = FieldTable<PanelDef>()
                                   .Required("layout", &PanelDef::layout)
                                   .Nested("autoClick", FieldTable<PanelDef>()
                                                            .Field("activePicture", &PanelDef::activePicture)
                                                            .Field("passivePicture", &PanelDef::passivePicture))
                                   .Nested("forceBooster", FieldTable<PanelDef>()
                                                               .Field("duration", &PanelDef::duration)
                                                               .Field("cooldown", &PanelDef::cooldown));
    // Unlike in BuildMachine, this scope lasts to the end of the function and so covers the
    // control lookups too.
    SceneData::FileScope file(PanelFile);
    const PanelDef data = fields.Read(SceneData::LoadCached(PanelFile));
    engine::GameObject& controls = Layout::Build(data.layout, trainingPanel);

    // Beside the panel, not in it: see the header.
    engine::GameObject& holder =
        engine::CreateGameObject("TrainingBoosters", trainingPanel ? trainingPanel->Parent() : nullptr);

    auto& autoclick = holder.AddComponent<Autoclick>();
    autoclick._autoClickButton = &FindComponent<engine::Button>(controls, AutoClickButton);
    autoclick._active = data.activePicture;
    autoclick._passive = data.passivePicture;

    auto& booster = holder.AddComponent<ForceBooster>();
    booster._duration = data.duration;
    booster._cooldown = data.cooldown;
    booster._activateButton = &FindComponent<engine::Button>(controls, BoosterButton);
    // Without a panel, the controls' own root takes its place, so the booster has an object here
    // either way.
    booster._boosterPanel = trainingPanel ? &trainingPanel->gameObject() : &controls;
    auto& factorText = FindComponent<engine::Text>(controls, ForceFactorText);
    factorText.SetEnabled(false);  // only while boosted
    booster._forceFactorText = &factorText;

    auto& cooldown = holder.AddComponent<BoosterCooldownView>();
    cooldown._display = &FindByPath(controls, CooldownDisplay);
    cooldown._timeText = &FindComponent<engine::Text>(controls, CooldownTime);
    cooldown._boostCaption = &FindByPath(controls, BoostCaption);
    cooldown._cooldownCaption = &FindByPath(controls, CooldownCaption);
    // Comes last, when the view's references and the booster's own fields are set, so Construct
    // can rely on both.
    cooldown.Construct(booster);
    return booster;
}

}  // namespace TrainingSetup

// Layout entries of this kind can be built only after this call.
void RegisterTrainingLayoutBuilders() { Layout::Register("trainingMachine", TrainingSetup::BuildMachine); }
